#pragma once

#include <string>
#include <vector>

#include "bill_sheets/sheet_group_plan.h"
#include "cutting_plan/plan_table.h"

// The sheet plans of several groups as files: one table with a header per group for CSV and
// Excel, and DXF drawings, one file per group. Every file is replaced whole or not at all.

// Per group: its title, its summary, the table of its patterns, and a blank row.
Expected<std::vector<PlanTableRow>> SheetGroupPlansTable(const std::vector<SheetGroupPlan>& plans);

Expected<std::string> WriteSheetGroupPlansCsv(const std::vector<SheetGroupPlan>& plans);
Status WriteSheetGroupPlansXlsx(const std::vector<SheetGroupPlan>& plans, const std::string& path);

// The files the groups' drawings go to: `path` itself for one group; for more, one beside it
// per group, its title after the chosen name ("Раскрой листа — Лист 10 мм, Сталь Ст 3.dxf").
std::vector<std::string> SheetGroupDxfPaths(const std::vector<SheetGroupPlan>& plans,
                                            const std::string& path);
// Writes every group's drawing to its path and gives the paths written; stops at the first that
// fails, saying which and naming those written before it.
Expected<std::vector<std::string>> WriteSheetGroupPlansDxf(const std::vector<SheetGroupPlan>& plans,
                                                           const std::string& path);
