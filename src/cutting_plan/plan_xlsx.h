#pragma once

#include <string>

#include "cutting_plan/cut_model.h"
#include "cutting_plan/plan_table.h"

// The plan table as an Excel workbook, replacing the file whole or not at all.
Status WritePlanXlsx(const CutJob& job, const CutPlan& plan, const std::string& path);
// Any rows of plan cells as a workbook of one sheet, headings in bold.
Status WritePlanRowsXlsx(const std::vector<PlanTableRow>& rows, const std::string& path);
