#include "cutting_plan/plan_assembly.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Repeated patterns that cut more pieces than asked, and the net plan by hand. Items A = 1000 mm
// and B = 500 mm, one 6000 mm stock.
struct SurplusCase {
  const char* name;
  std::int64_t demandA, demandB;
  std::vector<std::int64_t> counts;  // per bar: A, B
  std::int64_t repeat;
  std::int64_t bars;
  std::size_t patterns;
};

void PrintTo(const SurplusCase& c, std::ostream* out) { *out << c.name; }

class SurplusDropped : public testing::TestWithParam<SurplusCase> {};

TEST_P(SurplusDropped, ExactlyTheDemandOnFewBarsAndCuts) {
  const SurplusCase& c = GetParam();
  CutInstance instance;
  instance.items = {{10000, c.demandA}, {5000, c.demandB}};
  instance.stocks = {{60000, std::nullopt, 1}};
  const RepeatedPatterns net = NetPlan(instance, {{0, c.counts}}, {c.repeat});
  std::int64_t bars = 0, cutA = 0, cutB = 0;
  for (std::size_t p = 0; p < net.patterns.size(); ++p) {
    bars += net.repeats[p];
    cutA += net.patterns[p].counts[0] * net.repeats[p];
    cutB += net.patterns[p].counts[1] * net.repeats[p];
  }
  EXPECT_EQ(cutA, c.demandA);
  EXPECT_EQ(cutB, c.demandB);
  EXPECT_EQ(bars, c.bars);
  EXPECT_EQ(net.patterns.size(), c.patterns);
}

INSTANTIATE_TEST_SUITE_P(Cases, SurplusDropped,
                         testing::Values(
                             // Four surplus As off four bars: one each, still one cut.
                             SurplusCase{"evenly off every bar", 4, 4, {2, 1}, 4, 4, 1},
                             // Two surplus As off four bars: two bars lose one.
                             SurplusCase{"off some bars", 6, 4, {2, 1}, 4, 4, 2},
                             // As evenly off every bar, then two surplus Bs off two of them.
                             SurplusCase{"both items", 4, 2, {2, 1}, 4, 4, 2},
                             // A bar of As only, all surplus, is not bought.
                             SurplusCase{"a whole bar of surplus", 9, 0, {3, 0}, 4, 3, 1},
                             // Three As make a bar not bought, the fourth comes off one more bar.
                             SurplusCase{"a whole bar and one piece", 8, 0, {3, 0}, 4, 3, 2}),
                         [](const testing::TestParamInfo<SurplusCase>& info) {
                           return "case" + std::to_string(info.index);
                         });

}  // namespace
