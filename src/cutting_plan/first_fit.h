#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "cutting_plan/cut_instance.h"

// First-fit decreasing, what cutting calculators usually do: the longest piece first, each on
// the first open bar it fits, a new bar (of the longest stock kind still available) when none.
// The baseline of the benchmark, and the solver's first plan and last resort.

// Empty when the limits run out before the pieces do.
std::optional<RepeatedPatterns> FirstFitDecreasing(
    const CutInstance& instance, const std::vector<std::int64_t>& demand,
    const std::vector<std::optional<std::int64_t>>& limits);
