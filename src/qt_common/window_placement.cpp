/*
 * Chooses a frame for a second window from the calculator's frame and the screen's free area. The
 * position is picked first, and a final fitting step then shrinks and shifts the result into the
 * free area.
 */
#include "qt_common/window_placement.h"

#include <algorithm>

QRect FittedInto(QRect frame, const QRect& free) {
  frame.setWidth(std::min(frame.width(), free.width()));
  frame.setHeight(std::min(frame.height(), free.height()));
  // The sizes are cut down first, so the upper limit is never below the lower one. QRect's right()
  // is left + width - 1, hence the + 1: free 0..1919 and width 800 allow left up to 1120.
  frame.moveLeft(std::clamp(frame.left(), free.left(), free.right() - frame.width() + 1));
  frame.moveTop(std::clamp(frame.top(), free.top(), free.bottom() - frame.height() + 1));
  return frame;
}

QRect PlaceBeside(const QRect& calculator, const QRect& free, QSize wanted,
                  const QMargins& decorations) {
  wanted +=
      QSize(decorations.left() + decorations.right(), decorations.top() + decorations.bottom());
  const int gap = 8;
  const int right = free.right() - calculator.right() - gap;
  const int left = calculator.left() - free.left() - gap;
  const int room = std::max(right, left);
  const int minimum = 600;
  // With 700 of room a wanted 900 becomes 700; with 500 the window goes below or over, so the
  // whole free width counts.
  int width = std::min(wanted.width(), room >= minimum ? room : free.width());
  width = std::max(width, std::min(minimum, free.width()));
  const int height = std::min(std::max(calculator.height(), wanted.height()), free.height());
  QRect frame(0, 0, width, height);
  if (room >= minimum) {
    frame.moveTop(std::max(free.top(), calculator.top()));
    if (right >= minimum)
      frame.moveLeft(calculator.right() + gap);
    else
      frame.moveRight(calculator.left() - gap);
  } else {
    frame.moveTopLeft(free.topLeft());
    // Below the calculator only when the whole window fits there, its totals included.
    if (free.bottom() - calculator.bottom() - gap >= frame.height())
      frame.moveTop(calculator.bottom() + gap);
  }
  return FittedInto(frame, free);
}
