#pragma once

#include <cstdint>
#include <vector>

#include "cutting_plan/pattern_counts.h"

// The pricing problem of column generation: a bounded knapsack. Which pieces, each at most
// `bound` times, fill a bar of the given capacity with the most value?

struct KnapsackItem {
  std::int64_t weight = 0;  // piece length plus one kerf, in tenths of a millimetre
  double value = 0;         // the piece's dual price
  std::int64_t bound = 0;   // at most this many on one bar
};

struct KnapsackSolution {
  double value = 0;
  std::vector<std::int64_t> counts;  // per item
  bool proven = true;                // false when the search gave up before proving it best
  std::vector<std::vector<std::int64_t>> others;  // good fillings besides, when found at once
  std::int64_t work = 0;  // what finding it took, in the solve's units of work (SolveClock)
};

// The best filling. A table over the capacity when it is small, else branch and bound (which
// is far faster at large capacities such as 12 m in tenths of a millimetre).
KnapsackSolution BestFilling(const std::vector<KnapsackItem>& items, std::int64_t capacity);

// The best filling the branch and bound finds within `nodes` nodes: a good one, quickly.
KnapsackSolution FillingWithin(const std::vector<KnapsackItem>& items, std::int64_t capacity,
                               std::int64_t nodes);

// The same two ways, for tests that compare them.
KnapsackSolution BestFillingByTable(const std::vector<KnapsackItem>& items, std::int64_t capacity);
KnapsackSolution BestFillingByBranchAndBound(const std::vector<KnapsackItem>& items,
                                             std::int64_t capacity);

struct Fillings {
  std::vector<PatternCounts> counts;
  bool complete = true;  // every such filling is listed (none when an item is worth nothing)
};

// Every filling whose value is at least `threshold` (at most `maxCount` of them), maximal ones
// only: no further item fits.
Fillings FillingsWorthAtLeast(const std::vector<KnapsackItem>& items, std::int64_t capacity,
                              double threshold, std::size_t maxCount);
