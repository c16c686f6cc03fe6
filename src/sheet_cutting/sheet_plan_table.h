#pragma once

#include <string>
#include <vector>

#include "cutting_plan/plan_table.h"
#include "sheet_cutting/sheet_model.h"

// The sheet plan as a table for people, in the bar plan's cells: the sheets to buy, a row per
// pattern, then the totals. Shared by the CSV and Excel outputs; the terminal gets the same as
// text. Each fails when a pattern cannot be cut, saying which.

Expected<std::vector<PlanTableRow>> SheetPlanTable(const SheetJob& job, const SheetPlan& plan);

// "600 × 400 «Косынка» — 3 шт, 300 × 200 — 1 шт" for the parts of one sheet.
std::string PatternPartsText(const SheetJob& job, const SheetPattern& pattern);

// CSV for spreadsheets (UTF-8 with a byte order mark, ";", CRLF).
Expected<std::string> WriteSheetPlanCsv(const SheetJob& job, const SheetPlan& plan);

// Readable Russian text for the terminal.
Expected<std::string> WriteSheetPlanText(const SheetJob& job, const SheetPlan& plan);
