#include "cut_plan_window/show_cut_plan_window.h"

#include <QScreen>

#include "cut_plan_window/cut_plan_window.h"
#include "qt_common/window_placement.h"

void ShowCutPlanWindow(const BillOfMaterials& bill, QWidget* near) {
  auto* window = new CutPlanWindow(bill, near);
  window->setAttribute(Qt::WA_DeleteOnClose);
  if (near) {
    // Beside the bill, but wholly on the screen the bill is on; the title bar and borders
    // are not there yet to be measured.
    const QMargins decorations(4, 32, 4, 4);
    QRect frame(near->frameGeometry().topLeft() + QPoint(40, 40),
                window->size().grownBy(decorations));
    if (const QScreen* screen = near->screen()) frame = FittedInto(frame, screen->availableGeometry());
    window->resize(frame.size().shrunkBy(decorations));
    window->move(frame.topLeft());
  }
  window->show();
  window->raise();
  window->activateWindow();
}

void UpdateCutPlanWindows(const BillOfMaterials& bill, QWidget* near) {
  if (!near) return;
  for (CutPlanWindow* window : near->findChildren<CutPlanWindow*>(Qt::FindDirectChildrenOnly))
    window->setBill(bill);
}
