#include "sheet_cutting/sheet_solver.h"

// Placeholder until the staged solver lands: every part on a sheet of its own.
Expected<SheetPlan> SolveSheetPlan(const SheetJob& job, const SolveOptions& options) {
  (void)options;
  if (Status ok = CheckSheetJob(job); !ok) return Fail(ok.Error());
  SheetPlan plan;
  for (std::size_t i = 0; i < job.parts.size(); ++i) {
    const SheetPart& part = job.parts[i];
    for (std::size_t s = 0; s < job.sheets.size(); ++s) {
      if (!PartFitsSheet(part, job.sheets[s], job.settings)) continue;
      const Tenths trim = job.settings.trim;
      const bool straight = part.length <= job.sheets[s].length - 2 * trim &&
                            part.width <= job.sheets[s].width - 2 * trim;
      SheetPattern pattern{static_cast<int>(s), part.count, {}};
      pattern.parts.push_back({static_cast<int>(i), trim, trim, straight ? part.length : part.width,
                               straight ? part.width : part.length, !straight});
      plan.patterns.push_back(pattern);
      break;
    }
  }
  plan.sheetsUsed = SheetsUsed(plan.patterns);
  plan.cost = PlanCost(job, plan.patterns);
  return plan;
}
