#pragma once

#include <cstdint>
#include <vector>

#include "cutting_plan/arc_flow.h"
#include "cutting_plan/cut_instance.h"
#include "cutting_plan/solve_control.h"

// Branch-and-price on the arc-flow graph: the LP over bars (paths of the graph) by column
// generation, where pricing is a longest path, and branching (at least the ceiling, then at
// most the floor, depth first) on the bars of one stock length while a count is fractional,
// then on the flow of one arc. Where the LP bound is below the optimum,
// or rounding misses a plan at the bound, this closes the gap exactly; each node's LP is small,
// where the arc-flow MIP's is large and degenerate. `seeds` start the LP off (those that are
// paths of the graph). Bounded by its budget; the clock only stops it.
struct BranchBudget {
  std::int64_t nodes = 0;
  // Arcs looked at by pricing and columns by the simplex (at each pivot and each solve's
  // start), over all rounds and nodes.
  std::int64_t work = 0;
};
// Better than `start` (a net plan), stopping at one that scores `enough`.
ArcFlowModel::Result BranchAndPrice(const ArcFlowModel& model, const CutInstance& instance,
                                    ArcFlowModel::Aim aim, std::int64_t costLimit,
                                    const std::vector<Pattern>& seeds,
                                    const RepeatedPatterns& start, std::int64_t enough,
                                    const BranchBudget& budget, const SolveClock& clock);
