#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "cutting_plan/cut_instance.h"
#include "cutting_plan/solve_control.h"

// A small MIP (CBC) over patterns already generated: how often to cut each, covering the
// demand within the limits at least cost. It only helps warm-started with the best plan and
// told the bound, so it stops as soon as a plan meets the bound.
// Returns better repeats, or nothing when none was found in time.
std::optional<std::vector<std::int64_t>> ImproveByMip(const CutInstance& instance,
                                                      const std::vector<Pattern>& patterns,
                                                      const std::vector<std::int64_t>& start,
                                                      std::int64_t bound,
                                                      const SolveClock& clock);
