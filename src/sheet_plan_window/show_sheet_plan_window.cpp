#include "sheet_plan_window/show_sheet_plan_window.h"

#include <QScreen>

#include "qt_common/window_placement.h"
#include "sheet_plan_window/sheet_plan_window.h"

void ShowSheetPlanWindow(const BillOfMaterials& bill, QWidget* near) {
  auto* window = new SheetPlanWindow(bill, near);
  window->setAttribute(Qt::WA_DeleteOnClose);
  if (near) {
    // Beside the bill, but wholly on the screen the bill is on; the title bar and borders
    // are not there yet to be measured.
    const QMargins decorations(4, 32, 4, 4);
    QRect frame(near->frameGeometry().topLeft() + QPoint(60, 60),
                window->size().grownBy(decorations));
    if (const QScreen* screen = near->screen()) frame = FittedInto(frame, screen->availableGeometry());
    window->resize(frame.size().shrunkBy(decorations));
    window->move(frame.topLeft());
  }
  window->show();
  window->raise();
  window->activateWindow();
}

void UpdateSheetPlanWindows(const BillOfMaterials& bill, QWidget* near) {
  if (!near) return;
  for (SheetPlanWindow* window : near->findChildren<SheetPlanWindow*>(Qt::FindDirectChildrenOnly))
    window->setBill(bill);
}
