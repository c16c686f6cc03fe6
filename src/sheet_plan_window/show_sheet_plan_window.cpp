/*
 * Forwards opening and updating to the shared plan-window helpers, with `near` serving as both the
 * new window's parent and its placement anchor.
 */
#include "sheet_plan_window/show_sheet_plan_window.h"

#include "plan_window_common/show_plan_window.h"
#include "sheet_plan_window/sheet_plan_window.h"

void ShowSheetPlanWindow(const BillOfMaterials& bill, QWidget* near) {
  ShowPlanWindowBeside(new SheetPlanWindow(bill, near), near, QPoint(60, 60));
}

void UpdateSheetPlanWindows(const BillOfMaterials& bill, QWidget* near) {
  UpdatePlanWindowsBeside<SheetPlanWindow>(bill, near);
}
