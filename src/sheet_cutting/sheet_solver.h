#pragma once

#include "cutting_plan/solve_control.h"
#include "sheet_cutting/sheet_model.h"

// The cheapest set of sheets that cuts every part by staged guillotine cuts, then the fewest
// sheets, then the fewest distinct patterns. Column generation over sheet patterns (each a
// stack of strips), priced by nested knapsacks, with patterns from constructive rules beside
// them, and a MIP (CBC) over all of them; every stage bounded by work, not by the clock. The
// bound is the larger of the LP bound and a dual-feasible-function bound; a plan that meets
// it is proven optimal. Fails with a Russian message on bad input, when the limits cannot hold
// the parts, or when cancelled.
Expected<SheetPlan> SolveSheetPlan(const SheetJob& job, const SolveOptions& options = {});
