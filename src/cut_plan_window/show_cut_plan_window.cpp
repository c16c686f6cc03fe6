/*
 * Opens a cut plan window beside the given widget, which is also its parent, and passes bill
 * changes on to such windows.
 */
#include "cut_plan_window/show_cut_plan_window.h"

#include "cut_plan_window/cut_plan_window.h"
#include "plan_window_common/show_plan_window.h"

void ShowCutPlanWindow(const BillOfMaterials& bill, QWidget* near) {
  ShowPlanWindowBeside(new CutPlanWindow(bill, near), near, QPoint(40, 40));
}

void UpdateCutPlanWindows(const BillOfMaterials& bill, QWidget* near) {
  UpdatePlanWindowsBeside<CutPlanWindow>(bill, near);
}
