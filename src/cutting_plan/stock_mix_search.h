#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "cutting_plan/cut_instance.h"
#include "cutting_plan/solve_control.h"

// Plans of a given cost, one stock mix at a time. A mix (so many bars of each stock length)
// that costs exactly that is tried as stock limits: a plan within them that costs no more uses
// every bar of the mix. A mix whose LP already costs more is ruled out. When every mix of some
// number of bars is ruled out, no plan of that cost has that few bars; when every mix is, no
// plan has that cost. Where the LP is weak beside the sums the stock lengths can make, or
// rounding strays to a mix that cannot make the cost, this settles in a few LP solves what a
// search over the bars does not.

// The mixes of exactly `bars` bars costing exactly `cost` within the limits, as bars per stock
// kind; nothing when there are more than `maxMixes`, or when listing them takes too long.
std::optional<std::vector<std::vector<std::int64_t>>> StockMixes(const CutInstance& instance,
                                                                 std::int64_t cost,
                                                                 std::int64_t bars,
                                                                 std::size_t maxMixes);

struct MixSearchResult {
  std::optional<RepeatedPatterns> plan;  // a net plan costing the cost asked
  std::int64_t barsBound = 0;            // no plan of that cost has fewer bars
  bool ruledOut = false;                 // no plan of that cost has fewer bars than asked
};

// Mixes of `barsFrom` bars up to one fewer than `barsBelow` (kAnyBars: as many as make the
// cost), fewest bars first, until a plan is found. `seeds` start each mix's LP off.
constexpr std::int64_t kAnyBars = INT64_MAX;
MixSearchResult SearchStockMixes(const CutInstance& instance, std::int64_t cost,
                                 std::int64_t barsFrom, std::int64_t barsBelow,
                                 const std::vector<Pattern>& seeds, const SolveClock& clock);
