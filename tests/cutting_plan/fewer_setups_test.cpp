#include <gtest/gtest.h>

#include <atomic>
#include <ostream>

#include "cutting_plan/cut_solver.h"
#include "cutting_plan/plan_checker.h"

namespace {

constexpr std::optional<std::int64_t> kAny = std::nullopt;

// Jobs with several plans of the least stock length, solved by hand: the plan must also have
// the fewest bars and then the fewest distinct patterns. Lengths in tenths of a millimetre.
struct SetupCase {
  const char* name;
  CutJob job;
  Tenths stockTotal;
  std::int64_t bars;
  std::size_t patterns;
};

void PrintTo(const SetupCase& c, std::ostream* out) { *out << c.name; }

class FewestSetups : public testing::TestWithParam<SetupCase> {};

TEST_P(FewestSetups, LeastStockThenBarsThenPatterns) {
  const SetupCase& c = GetParam();
  const Expected<CutPlan> plan = SolveCutPlan(c.job);
  ASSERT_TRUE(plan.Ok()) << plan.Error();
  const Status valid = CheckPlan(c.job, *plan);
  EXPECT_TRUE(valid.Ok()) << valid.Error();
  EXPECT_EQ(plan->stockTotal, c.stockTotal);
  EXPECT_TRUE(plan->provenOptimal);
  EXPECT_EQ(plan->barsUsed, c.bars);
  EXPECT_EQ(plan->patterns.size(), c.patterns);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FewestSetups,
    testing::Values(
        // 3000 + 2000 fit a 6000 bar: the same cut twice, not 2 x 3000 and 2 x 2000.
        SetupCase{"one cut of both lengths twice",
                  {{{30000, 2, ""}, {20000, 2, ""}}, {{60000, kAny}}, {}},
                  120000,
                  2,
                  1},
        // A 10000 bar holds two 4000s and then no 2300, so three bars; 4 x 4000 is no multiple
        // of 3, so not one cut; two: 2 x (4000 + 4000) and 2300 alone.
        SetupCase{"two cuts where three are easy",
                  {{{40000, 4, ""}, {23000, 1, ""}}, {{100000, kAny}}, {}},
                  300000,
                  3,
                  2},
        // 4 x 8100 needs four 10000 bars; one of each length on every bar.
        SetupCase{"one cut of four lengths four times",
                  {{{17000, 4, ""}, {27000, 4, ""}, {26000, 4, ""}, {11000, 4, ""}},
                   {{100000, kAny}},
                   {}},
                  400000,
                  4,
                  1},
        // 12000 mm either way: 6000 + 2 x 3000 (two cuts) beats 4 x 3000 (one cut), as it
        // has fewer bars; the one 6000 in stock allows no more.
        SetupCase{"fewer bars before fewer cuts",
                  {{{30000, 4, ""}}, {{60000, 1}, {30000, kAny}}, {}},
                  120000,
                  3,
                  2},
        // 2 x 6000 would be two bars, but one is in stock; 6000 + 2 x 4000 is longer than
        // 3 x 4000.
        SetupCase{"a limit keeps fewer bars out of reach",
                  {{{20000, 6, ""}}, {{60000, 1}, {40000, kAny}}, {}},
                  120000,
                  3,
                  1}),
    [](const testing::TestParamInfo<SetupCase>& info) {
      return "case" + std::to_string(info.index);
    });

// Cancelling while the set-ups are being cut fails the solve like any other stage.
TEST(FewestSetupsStage, ReportedAndCancellable) {
  std::atomic<bool> cancel{false};
  bool seen = false;
  SolveOptions options;
  options.cancel = &cancel;
  options.progress = [&](const SolveProgress& progress) {
    if (progress.stage == "Сокращение числа раскроев") seen = true, cancel = true;
  };
  const CutJob job{{{30000, 2, ""}, {20000, 2, ""}}, {{60000, kAny}}, {}};
  const Expected<CutPlan> plan = SolveCutPlan(job, options);
  EXPECT_TRUE(seen);
  ASSERT_FALSE(plan.Ok());
  EXPECT_NE(plan.Error().find("прерван"), std::string::npos) << plan.Error();
}

}  // namespace
