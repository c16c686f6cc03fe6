#include "cutting_plan/pattern_counts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// Kept by the items held, the counts compare as the vector of every item's count would, so
// the solver's maps of patterns keep their order and its plans stay as they were.
TEST(PatternCounts, BehaveAsTheCountOfEveryItem) {
  std::mt19937 random(17);
  auto draw = [&random] {
    std::vector<std::int64_t> counts(2 + random() % 5, 0);
    for (std::int64_t& count : counts)
      count = random() % 3 == 0 ? static_cast<int>(random() % 4) - 1 : 0;
    return counts;
  };
  for (int round = 0; round < 20'000; ++round) {
    const std::vector<std::int64_t> a = draw(), b = draw();
    const PatternCounts x(a), y(b);
    EXPECT_EQ(x < y, a < b) << round;
    EXPECT_EQ(x == y, a == b) << round;
    EXPECT_EQ(x.Dense(), a);
    EXPECT_EQ(x.size(), a.size());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(x[i], a[i]);
    std::size_t held = 0;
    for (const auto& [item, count] : x) {
      EXPECT_NE(count, 0);
      EXPECT_EQ(a[item], count);
      ++held;
    }
    EXPECT_EQ(held, a.size() - static_cast<std::size_t>(std::count(a.begin(), a.end(), 0)));
  }
}

TEST(PatternCounts, SetAndAddKeepTheItemsInOrder) {
  PatternCounts counts(5);
  counts.Add(3, 2);
  counts.Set(1, 4);
  counts.Add(4, 1);
  counts.Add(1, -4);
  counts.Set(0, 7);
  EXPECT_EQ(counts.Dense(), (std::vector<std::int64_t>{7, 0, 0, 2, 1}));
  EXPECT_EQ(counts.HeldItems().size(), 3u);
  EXPECT_EQ(counts, PatternCounts({7, 0, 0, 2, 1}));
  counts.Set(3, 0);
  counts.Set(0, 0);
  counts.Set(4, 0);
  EXPECT_TRUE(counts.Empty());
  EXPECT_EQ(counts, PatternCounts(5));
}

}  // namespace
