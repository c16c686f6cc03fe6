#include "sheet_cutting/sheet_plan_assembly.h"

#include <gtest/gtest.h>

#include <map>

namespace {

std::map<int, std::int64_t> CutCounts(const std::vector<SheetPattern>& patterns) {
  std::map<int, std::int64_t> counts;
  for (const SheetPattern& pattern : patterns) {
    for (const PlacedPart& part : pattern.parts) counts[part.part] += pattern.repeat;
  }
  return counts;
}

// Three sheets of one pattern hold two of each part too many. Taking one part off splits the
// pattern, and the sheets split off still hold surplus of the other part.
TEST(AssemblePatterns, TakesSurplusOffSheetsSplitOffForAnotherPart) {
  SheetJob job{{{1000, 1000, 1, "A"}, {1000, 1000, 1, "B"}}, {{4000, 2000, {}, {}}}, {}};
  SheetColumn column;
  column.pattern.sheet = 0;
  column.pattern.repeat = 1;
  column.pattern.parts = {{0, 0, 0, 1000, 1000, false}, {1, 1000, 0, 1000, 1000, false}};
  column.counts = {1, 1};
  const std::vector<SheetPattern> patterns = AssemblePatterns(job, {column}, {3});
  EXPECT_EQ(CutCounts(patterns), (std::map<int, std::int64_t>{{0, 1}, {1, 1}}));
  EXPECT_EQ(SheetsUsed(patterns), 2);
}

TEST(AssemblePatterns, MergesEqualSheetsAndDropsEmptyOnes) {
  SheetJob job{{{1000, 1000, 4, "A"}}, {{4000, 2000, {}, {}}}, {}};
  SheetColumn two;
  two.pattern.parts = {{0, 0, 0, 1000, 1000, false}, {0, 1000, 0, 1000, 1000, false}};
  two.counts = {2};
  // Five sheets of two where four parts are asked: the surplus empties the three sheets added
  // last, which are dropped, and the two equal columns left make one pattern.
  const std::vector<SheetPattern> patterns = AssemblePatterns(job, {two, two}, {2, 3});
  EXPECT_EQ(CutCounts(patterns), (std::map<int, std::int64_t>{{0, 4}}));
  ASSERT_EQ(patterns.size(), 1u);
  EXPECT_EQ(patterns.front().repeat, 2);
}

}  // namespace
