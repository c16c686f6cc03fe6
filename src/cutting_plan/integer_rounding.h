#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "cutting_plan/column_generation.h"

// An integer plan from the LP by recursive rounding: cut each pattern as often as its LP value
// rounded down, then solve the master again on the demand left (with new patterns), and again,
// until nothing is left. When the LP has no whole bar left to take, its largest value is
// rounded up, and while many bars are left so are the others near a whole bar that still fit.
// Repeating column generation on the residual, rather than finishing it by a heuristic, is what
// makes the plans optimal in practice.
// Returns repeats of master.Patterns() (patterns may be added), or nothing when the limits
// run out first.
std::optional<std::vector<std::int64_t>> RoundRecursively(PatternMaster& master,
                                                          const CutInstance& instance,
                                                          const SolveClock& clock);
