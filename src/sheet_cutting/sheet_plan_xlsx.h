#pragma once

#include <string>

#include "sheet_cutting/sheet_model.h"

// The sheet plan's table (sheet_plan_table.h) as an Excel workbook, replacing the file whole
// or not at all.
Status WriteSheetPlanXlsx(const SheetJob& job, const SheetPlan& plan, const std::string& path);
