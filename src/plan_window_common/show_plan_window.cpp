#include "plan_window_common/show_plan_window.h"

#include <QScreen>
#include <QWidget>

#include "qt_common/window_placement.h"

void ShowPlanWindowBeside(QWidget* window, QWidget* near, QPoint offset) {
  window->setAttribute(Qt::WA_DeleteOnClose);
  if (near) {
    // Beside the bill, but wholly on the screen the bill is on; the title bar and borders
    // are not there yet to be measured.
    const QMargins decorations(4, 32, 4, 4);
    QRect frame(near->frameGeometry().topLeft() + offset, window->size().grownBy(decorations));
    if (const QScreen* screen = near->screen())
      frame = FittedInto(frame, screen->availableGeometry());
    window->resize(frame.size().shrunkBy(decorations));
    window->move(frame.topLeft());
  }
  window->show();
  window->raise();
  window->activateWindow();
}
