#pragma once

#include <cstdint>
#include <vector>

#include "cutting_plan/cut_instance.h"
#include "cutting_plan/solve_control.h"

// The last step of a solve: among plans no longer in stock than the one found, the fewest bars,
// then the fewest distinct patterns (saw set-ups), by a MIP over the patterns generated, the
// plan's own and some made to be repeated, within a fixed number of search nodes. `plan` is a
// net plan (no surplus pieces); so is the result, which is `plan` unless something better was
// found. No plan as short as `plan` has fewer than `leastBars` bars.
RepeatedPatterns FewerSetups(const CutInstance& instance, const std::vector<Pattern>& generated,
                             RepeatedPatterns plan, std::int64_t leastBars,
                             const SolveClock& clock);
