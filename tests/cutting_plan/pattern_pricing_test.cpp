/*
 * Checks the bounded knapsack solvers against brute force on small random cases. AllFillings lists
 * the count vectors that fit, Value and Weight recompute a filling from its counts, and the
 * solvers' answers are held against that list. The last case is too large to enumerate, so there
 * only the proof flag, the weight and the agreement of value with counts are checked. Fixed seeds
 * make a failing round repeatable.
 */
#include "cutting_plan/pattern_pricing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// Every filling, by brute force, for checking both methods.
void AllFillings(const std::vector<KnapsackItem>& items, std::int64_t room, std::size_t item,
                 std::vector<std::int64_t>& counts, std::vector<std::vector<std::int64_t>>& out) {
  if (item == items.size()) {
    out.push_back(counts);
    return;
  }
  // With room 1000, weight 400 and bound 4, n takes 0, 1 and 2, as 3 x 400 = 1200 is too much.
  // Zero always fits, so the empty filling is listed too.
  for (std::int64_t n = 0; n <= items[item].bound && n * items[item].weight <= room; ++n) {
    counts[item] = n;
    AllFillings(items, room - n * items[item].weight, item + 1, counts, out);
  }
  counts[item] = 0;
}

double Value(const std::vector<KnapsackItem>& items, const std::vector<std::int64_t>& counts) {
  double value = 0;
  for (std::size_t i = 0; i < items.size(); ++i) value += items[i].value * counts[i];
  return value;
}

std::int64_t Weight(const std::vector<KnapsackItem>& items,
                    const std::vector<std::int64_t>& counts) {
  std::int64_t weight = 0;
  for (std::size_t i = 0; i < items.size(); ++i) weight += items[i].weight * counts[i];
  return weight;
}

struct RandomKnapsack {
  std::vector<KnapsackItem> items;
  std::int64_t capacity;
};

// Weights of 100 to 700 in a bar of 500 to 2,000; or, scaled down by `shrink`, weights of a few
// units, which the table fills one cell at a time rather than a block at a time.
RandomKnapsack MakeKnapsack(std::mt19937& random, std::int64_t shrink = 1) {
  RandomKnapsack k;
  // With a shrink of 90 the capacity is 5 to 22 and the weights 1 to 7. The division truncates, so
  // a shrink above 100 could give a weight of zero.
  k.capacity = (500 + static_cast<std::int64_t>(random() % 1500)) / shrink;
  const std::size_t n = 1 + random() % 5;
  for (std::size_t i = 0; i < n; ++i) {
    const std::int64_t weight = (100 + static_cast<std::int64_t>(random() % 600)) / shrink;
    // A value may be zero and a bound runs from 0 to 4, so worthless items and items that may not
    // be used at all come up as well.
    k.items.push_back({weight, static_cast<double>(random() % 1000) / 997.0,
                       static_cast<std::int64_t>(random() % 5)});
  }
  return k;
}

TEST(PatternPricing, BothMethodsFindTheBestFilling) {
  std::mt19937 random(7);
  for (int round = 0; round < 400; ++round) {
    const RandomKnapsack k = MakeKnapsack(random, round < 300 ? 1 : 90);
    std::vector<std::vector<std::int64_t>> all;
    std::vector<std::int64_t> counts(k.items.size(), 0);
    AllFillings(k.items, k.capacity, 0, counts, all);
    double best = 0;
    for (const auto& filling : all) best = std::max(best, Value(k.items, filling));
    for (const KnapsackSolution& found : {BestFillingByTable(k.items, k.capacity),
                                          BestFillingByBranchAndBound(k.items, k.capacity)}) {
      // Values are compared rather than counts, as different fillings can tie for the best.
      EXPECT_NEAR(found.value, best, 1e-9) << "round " << round;
      EXPECT_NEAR(Value(k.items, found.counts), found.value, 1e-9) << "round " << round;
      EXPECT_LE(Weight(k.items, found.counts), k.capacity) << "round " << round;
      for (std::size_t i = 0; i < k.items.size(); ++i) {
        EXPECT_LE(found.counts[i], k.items[i].bound) << "round " << round;
      }
    }
  }
}

TEST(PatternPricing, ListsEveryMaximalFillingAboveAThreshold) {
  std::mt19937 random(11);
  for (int round = 0; round < 200; ++round) {
    const RandomKnapsack k = MakeKnapsack(random);
    std::vector<std::vector<std::int64_t>> all;
    std::vector<std::int64_t> counts(k.items.size(), 0);
    AllFillings(k.items, k.capacity, 0, counts, all);
    double best = 0;
    for (const auto& filling : all) best = std::max(best, Value(k.items, filling));
    const double threshold = best * 0.8;
    std::vector<std::vector<std::int64_t>> expected;
    for (const auto& filling : all) {
      bool maximal = true;
      for (std::size_t i = 0; i < k.items.size(); ++i) {
        // An item worth next to nothing does not stop a filling from being maximal. For one item
        // of weight 400 and bound 4 in 1000, a count of 1 leaves 600 and is not maximal; 2 leaves
        // 200 and is.
        if (k.items[i].value > 1e-9 && filling[i] < k.items[i].bound &&
            Weight(k.items, filling) + k.items[i].weight <= k.capacity) {
          maximal = false;
        }
      }
      if (maximal && Value(k.items, filling) >= threshold - 1e-9 && best > 0) {
        expected.push_back(filling);
      }
    }
    // At most five items with bounds up to 4 give 5^5 = 3125 fillings, so the limit of 100000
    // cannot cut the list short.
    Fillings fillings = FillingsWorthAtLeast(k.items, k.capacity, threshold, 100000);
    EXPECT_TRUE(fillings.complete);
    std::vector<std::vector<std::int64_t>> listed;
    for (const PatternCounts& counts : fillings.counts) listed.push_back(counts.Dense());
    // When nothing of value fits, the threshold is zero and nothing was put in the expected list,
    // so the lists are not compared.
    if (best <= 0) continue;
    std::sort(listed.begin(), listed.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected) << "round " << round;
  }
}

TEST(PatternPricing, LargeCapacityInTenthsOfAMillimetre) {
  // A 12 m bar in tenths with sixty piece lengths: the branch and bound must prove its best.
  std::mt19937 random(3);
  std::vector<KnapsackItem> items;
  for (int i = 0; i < 60; ++i) {
    const std::int64_t weight = 3000 + static_cast<std::int64_t>(random() % 27001) + 30;
    items.push_back({weight, static_cast<double>(weight) * (0.9 + (random() % 200) / 1000.0),
                     static_cast<std::int64_t>(1 + random() % 40)});
  }
  const KnapsackSolution found = BestFilling(items, 120030);
  EXPECT_TRUE(found.proven);
  EXPECT_LE(Weight(items, found.counts), 120030);
  // Values here reach about 130,000, so the tolerance is wider than the 1e-9 used for the small
  // cases.
  EXPECT_NEAR(Value(items, found.counts), found.value, 1e-6);
}

}  // namespace
