#include "bill_sheets/sheet_group_plan.h"

// Placeholder: the purchases only.
SheetGroupPlan DescribeSheetPlan(std::string title, SheetJob job, SheetPlan plan) {
  SheetGroupPlan described;
  described.title = std::move(title);
  described.job = std::move(job);
  described.plan = std::move(plan);
  return described;
}
