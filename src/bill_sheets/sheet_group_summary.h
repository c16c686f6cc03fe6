#pragma once

#include <string>
#include <vector>

#include "bill_sheets/sheet_group_plan.h"

// A group's sheet plan for people: the lines the window, the cutting cards and the tables share.

// What to buy, the totals, the waste, the kept offcuts, whether the plan is proven optimal and
// the notes, one line each.
std::vector<std::string> SheetGroupSummary(const SheetGroupPlan& plan);
// "оптимально (доказано)", or the bound the plan has not met.
std::string SheetOptimalityText(const SheetJob& job, const SheetPlan& plan);
// "5 листов", "1 лист", "3 листа".
std::string SheetCountText(std::int64_t sheets);
