#pragma once

#include "cutting_plan/cut_model.h"
#include "cutting_plan/solve_control.h"

// The least total stock length that cuts every piece, by column generation (CLP) and
// recursive rounding, with a MIP (CBC) over the generated patterns and branch-and-price when
// the LP bound (rounded up to a total that bars make) is not met yet; then, at that length,
// the fewest bars and the fewest distinct patterns, by another MIP. The plan says whether it meets
// the bound, which proves it optimal. Fails with a Russian message on bad input, when the stock
// limits cannot hold the pieces, or when cancelled.
Expected<CutPlan> SolveCutPlan(const CutJob& job, const SolveOptions& options = {});
