#pragma once

#include "cutting_plan/solve_control.h"
#include "sheet_cutting/sheet_model.h"

// The cheapest set of sheets that cuts every part by staged guillotine cuts, then the fewest
// sheets. A pool of sheet patterns (each a stack of strips, filled by knapsacks): from whole
// plans built greedily, sheet after sheet or strips first and then packed by the bar solver,
// with the parts' weights shaken for variety; and from column generation, priced at the LP's
// duals. A MIP (CBC) then picks the cheapest cover from the pool. Every stage is bounded by
// work (knapsack cells, rounds, nodes), not by the clock. The bound is a dual-feasible-function
// bound; a plan that meets it is proven optimal. Fails with a Russian message on bad input, when
// the limits cannot hold the parts, or when cancelled.
Expected<SheetPlan> SolveSheetPlan(const SheetJob& job, const SolveOptions& options = {});
