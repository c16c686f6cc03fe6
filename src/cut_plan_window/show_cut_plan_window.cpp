#include "cut_plan_window/show_cut_plan_window.h"

#include "cut_plan_window/cut_plan_window.h"

void ShowCutPlanWindow(const BillOfMaterials& bill, QWidget* near) {
  auto* window = new CutPlanWindow(bill, near);
  window->setAttribute(Qt::WA_DeleteOnClose);
  if (near) window->move(near->frameGeometry().topLeft() + QPoint(40, 40));
  window->show();
  window->raise();
  window->activateWindow();
}

void UpdateCutPlanWindows(const BillOfMaterials& bill, QWidget* near) {
  if (!near) return;
  for (CutPlanWindow* window : near->findChildren<CutPlanWindow*>(Qt::FindDirectChildrenOnly))
    window->setBill(bill);
}
