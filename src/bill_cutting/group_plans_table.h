#pragma once

#include <string>
#include <vector>

#include "bill_cutting/group_plan.h"
#include "cutting_plan/plan_table.h"

// The plans of several groups for people: the summary lines the window, the cutting cards and
// the exports share, and one table with a header per group for CSV and Excel.

// What to buy, the totals, the waste, the kept offcuts, whether the plan is proven optimal and
// the notes, one line each.
std::vector<std::string> GroupSummary(const GroupPlan& plan);
// "оптимально (доказано)", or the bound the plan has not met.
std::string OptimalityText(const CutPlan& plan);

// Per group: its title, its summary, the plan table of its patterns, and a blank row.
std::vector<PlanTableRow> GroupPlansTable(const std::vector<GroupPlan>& plans);

std::string WriteGroupPlansCsv(const std::vector<GroupPlan>& plans);
Status WriteGroupPlansXlsx(const std::vector<GroupPlan>& plans, const std::string& path);
