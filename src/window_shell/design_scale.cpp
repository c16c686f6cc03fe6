/*
 * Converts design pixels to logical pixels with one factor; both rectangle overloads end in the
 * integer one, so every coordinate rounds alike.
 */
#include "window_shell/design_scale.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

DesignScale DesignScale::ForPrimaryScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return DesignScale(screen ? screen->logicalDotsPerInch() : 96.0);
}

int DesignScale::operator()(int designPixels) const {
  return static_cast<int>(std::lround(designPixels * factor_));
}

// Scales the edges rather than the size, so neighbouring widgets stay flush.
QRect DesignScale::operator()(const QRect& design) const {
  // At 96 dpi, left 5 and width 5 give edges 5 and 9, so width 4; scaling the width alone gives 5
  // and overlaps a neighbour starting at 10.
  const int left = (*this)(design.left());
  const int top = (*this)(design.top());
  const int right = (*this)(design.left() + design.width());
  const int bottom = (*this)(design.top() + design.height());
  return QRect(left, top, right - left, bottom - top);
}

QRect DesignScale::operator()(const DesignRect& design) const {
  return (*this)(QRect(design.left(), design.top(), design.width(), design.height()));
}
