#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "cutting_plan/cut_instance.h"
#include "cutting_plan/solve_control.h"

// The fewest bars at a proven least cost, one stock mix at a time. A mix (so many bars of each
// stock length) that costs exactly the least cost is tried as stock limits: a plan within them
// that costs no more uses every bar of the mix, so its bars are the mix's. A mix whose LP
// already costs more is ruled out, and when every mix of some number of bars is ruled out, no
// plan of that cost has that few. Where the LP of the fewest bars is weak beside the sums the
// stock lengths can make, this settles in a few LP solves what a search over the bars does not.

// The mixes of exactly `bars` bars costing exactly `cost` within the limits, as bars per stock
// kind; nothing when there are more than `maxMixes`, or when listing them takes too long.
std::optional<std::vector<std::vector<std::int64_t>>> StockMixes(const CutInstance& instance,
                                                                 std::int64_t cost,
                                                                 std::int64_t bars,
                                                                 std::size_t maxMixes);

struct MixSearchResult {
  std::optional<RepeatedPatterns> plan;  // a net plan of `cost` on fewer bars than asked
  std::int64_t barsBound = 0;            // no plan of `cost` has fewer bars
};

// From `barsBound` bars up to one fewer than `barsNow`, every mix in turn, until a plan is
// found or a mix is neither found nor ruled out. `seeds` start each mix's LP off.
MixSearchResult FewestBarsByStockMix(const CutInstance& instance, std::int64_t cost,
                                     std::int64_t barsBound, std::int64_t barsNow,
                                     const std::vector<Pattern>& seeds, const SolveClock& clock);
