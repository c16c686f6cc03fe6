#pragma once

#include <cstdint>
#include <vector>

#include "cutting_plan/cut_instance.h"
#include "cutting_plan/cut_model.h"

// Turns repeated patterns that cover the demand (perhaps more than it) into the plan's
// patterns: pieces beyond the demand are left uncut (they become offcut), bars left with no
// piece are not bought, and equal patterns are merged. Longest stock and fullest bars first.
std::vector<PlanPattern> AssemblePatterns(const CutJob& job, const CutInstance& instance,
                                          const std::vector<Pattern>& patterns,
                                          const std::vector<std::int64_t>& repeats);
