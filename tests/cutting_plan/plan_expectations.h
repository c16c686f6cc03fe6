/*
 * Tallies what a plan of repeated patterns cuts and checks it against its instance. The checks are
 * non-fatal, so one run can report several broken rules.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "cutting_plan/cut_instance.h"

// Pieces of each item the plan cuts.
inline std::vector<std::int64_t> PiecesCut(const CutInstance& instance,
                                           const RepeatedPatterns& plan) {
  std::vector<std::int64_t> cut(instance.items.size(), 0);
  for (std::size_t p = 0; p < plan.patterns.size(); ++p) {
    for (std::size_t i = 0; i < cut.size(); ++i) {
      // counts runs parallel to instance.items: 2 pieces in a pattern repeated 3 times add 6.
      cut[i] += plan.patterns[p].counts[i] * plan.repeats[p];
    }
  }
  return cut;
}

// The plan's bars fit, cut every piece asked for, and keep within the stock limits.
inline void ExpectValidPlan(const CutInstance& instance, const RepeatedPatterns& plan) {
  std::vector<std::int64_t> bars(instance.stocks.size(), 0);
  for (std::size_t p = 0; p < plan.patterns.size(); ++p) {
    EXPECT_TRUE(PatternFits(instance, plan.patterns[p]));
    // Patterns can share a stock, so the limit is compared with the sum of their repeats.
    bars[plan.patterns[p].stock] += plan.repeats[p];
  }
  const std::vector<std::int64_t> cut = PiecesCut(instance, plan);
  for (std::size_t i = 0; i < cut.size(); ++i) {
    // Surplus pieces pass here; a test that wants exact counts compares PiecesCut itself.
    EXPECT_GE(cut[i], instance.items[i].demand) << "item " << i;
  }
  for (std::size_t s = 0; s < bars.size(); ++s) {
    if (instance.stocks[s].limit) {
      EXPECT_LE(bars[s], *instance.stocks[s].limit) << "stock " << s;
    }
  }
}
