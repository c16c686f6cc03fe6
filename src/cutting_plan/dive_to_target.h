#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "cutting_plan/column_generation.h"

// A plan costing at most `target`, searched for by diving with backtracking: cut a pattern of
// the LP (first every whole LP value, then one bar of each of the largest values in turn),
// solve the master again on the demand left, and back up as soon as the LP bound of what is
// left shows the target out of reach. Where recursive rounding ends one bar over the bound,
// this finds the plan at the bound on nearly every published instance. At most `maxSolves`
// master solves. The target is in the master's objective: the cost, or the bars when the
// master counts bars within `costLimit`. Returns repeats of master.Patterns() (patterns may be
// added), or nothing.
std::optional<std::vector<std::int64_t>> DiveToTarget(PatternMaster& master,
                                                      const CutInstance& instance,
                                                      std::int64_t target, int maxSolves,
                                                      const SolveClock& clock,
                                                      std::optional<std::int64_t> costLimit = {});
