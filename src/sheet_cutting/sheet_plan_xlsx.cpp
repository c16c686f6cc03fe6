/*
 * Saves the rows of the shared plan table as a workbook; if the table fails, the path is not
 * touched.
 */
#include "sheet_cutting/sheet_plan_xlsx.h"

#include "cutting_plan/plan_xlsx.h"
#include "sheet_cutting/sheet_plan_table.h"

Status WriteSheetPlanXlsx(const SheetJob& job, const SheetPlan& plan, const std::string& path) {
  const Expected<std::vector<PlanTableRow>> rows = SheetPlanTable(job, plan);
  if (!rows) return Fail(rows.Error());
  return WritePlanRowsXlsx(*rows, path);
}
