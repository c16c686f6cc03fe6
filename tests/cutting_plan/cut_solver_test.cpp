#include "cutting_plan/cut_solver.h"

#include <gtest/gtest.h>

#include <atomic>

#include "cutting_plan/plan_checker.h"

namespace {

constexpr std::optional<std::int64_t> kAny = std::nullopt;

// Small jobs solved by hand. Lengths in tenths of a millimetre.
struct HandCase {
  const char* name;
  CutJob job;
  Tenths stockTotal;
  std::int64_t bars;
};

class HandSolved : public testing::TestWithParam<HandCase> {};

TEST_P(HandSolved, OptimalProvenAndValid) {
  const HandCase& c = GetParam();
  const Expected<CutPlan> plan = SolveCutPlan(c.job);
  ASSERT_TRUE(plan.Ok()) << c.name << ": " << plan.Error();
  const Status valid = CheckPlan(c.job, *plan);
  EXPECT_TRUE(valid.Ok()) << c.name << ": " << valid.Error();
  EXPECT_EQ(plan->stockTotal, c.stockTotal) << c.name;
  EXPECT_EQ(plan->barsUsed, c.bars) << c.name;
  EXPECT_TRUE(plan->provenOptimal) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HandSolved,
    testing::Values(
        // 1000 + 5 + 1000 = 2005: two pieces a bar, so four pieces take two bars.
        HandCase{"kerf, last piece at the bar's end",
                 {{{10000, 4, ""}}, {{20050, kAny}}, {50, 0, 0}},
                 40100,
                 2},
        // A bar one tenth shorter holds one piece only.
        HandCase{
            "kerf, one tenth short", {{{10000, 4, ""}}, {{20040, kAny}}, {50, 0, 0}}, 80160, 4},
        HandCase{"trim that still leaves room",
                 {{{10000, 4, ""}}, {{20150, kAny}}, {50, 100, 0}},
                 40300,
                 2},
        HandCase{
            "trim one tenth too long", {{{10000, 4, ""}}, {{20150, kAny}}, {50, 101, 0}}, 80600, 4},
        // 3 x 2000 fit a 6000 bar, but only one is in stock: the rest go on 4000 bars.
        HandCase{"limit on the better stock",
                 {{{20000, 5, ""}}, {{60000, 1}, {40000, kAny}}, {}},
                 100000,
                 2},
        HandCase{"no bar of a stock at all",
                 {{{20000, 4, ""}}, {{60000, 0}, {40000, kAny}}, {}},
                 80000,
                 2},
        // 2 x 2500 fill 5000 exactly; a 6000 bar would waste 1000.
        HandCase{"shorter stock is better",
                 {{{25000, 2, ""}}, {{60000, kAny}, {50000, kAny}}, {}},
                 50000,
                 1},
        HandCase{"each piece on the stock it fills",
                 {{{25000, 2, ""}, {30000, 2, ""}}, {{60000, kAny}, {50000, kAny}}, {}},
                 110000,
                 2},
        // Two 3000 bars or one 6000 bar: equal length, fewer bars wins.
        HandCase{"fewer bars among equal lengths",
                 {{{30000, 2, ""}}, {{30000, kAny}, {60000, kAny}}, {}},
                 60000,
                 1},
        // Equal lengths with different labels are one item.
        HandCase{"equal lengths grouped",
                 {{{14500, 2, "A"}, {14500, 2, "B"}}, {{60000, kAny}}, {}},
                 60000,
                 1},
        HandCase{"tenths of a millimetre",
                 {{{366, 1, ""}, {29817, 2, ""}}, {{60000, kAny}}, {}},
                 60000,
                 1}),
    [](const testing::TestParamInfo<HandCase>& info) {
      return "case" + std::to_string(info.index);
    });

// Two stock lengths whose divisor is small: the LP value rounded up to that divisor is no
// total that bars can make, the least total at or above it is the plan's, which proves it.
struct BoundCase {
  const char* name;
  CutJob job;
  Tenths lowerBoundLength;
  std::int64_t lowerBoundBars;
};

void PrintTo(const BoundCase& c, std::ostream* out) { *out << c.name; }

class BoundOfBars : public testing::TestWithParam<BoundCase> {};

TEST_P(BoundOfBars, PlanProvenByTheLeastTotalBarsMake) {
  const BoundCase& c = GetParam();
  const Expected<CutPlan> plan = SolveCutPlan(c.job);
  ASSERT_TRUE(plan.Ok()) << c.name << ": " << plan.Error();
  const Status valid = CheckPlan(c.job, *plan);
  EXPECT_TRUE(valid.Ok()) << c.name << ": " << valid.Error();
  EXPECT_EQ(plan->lowerBoundLength, c.lowerBoundLength) << c.name;
  EXPECT_EQ(plan->lowerBoundBars, c.lowerBoundBars) << c.name;
  EXPECT_EQ(plan->stockTotal, c.lowerBoundLength) << c.name;
  EXPECT_TRUE(plan->provenOptimal) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoundOfBars,
    testing::Values(
        // 11700 holds three 3900s, 6000 one. The LP cuts 4/3 bars of 11700: 15600 mm, a
        // multiple of the divisor 300 but no sum of 6000s and 11700s; the least is 17700.
        BoundCase{
            "6000 and 11700", {{{39000, 4, ""}}, {{60000, kAny}, {117000, kAny}}, {}}, 177000, 2},
        // Divisor a tenth: the LP's 15999,9 mm rounds to itself; the least sum above is
        // 6000 + 11999,9 (three 6000s make 18000).
        BoundCase{
            "6000 and 11999,9", {{{39999, 4, ""}}, {{60000, kAny}, {119999, kAny}}, {}}, 179999, 2},
        // With no 6000 at all the least sum is two 11700s; one bar of 11700 is not enough.
        BoundCase{"11700 only in practice",
                  {{{39000, 4, ""}}, {{60000, 0}, {117000, kAny}}, {}},
                  234000,
                  2}),
    [](const testing::TestParamInfo<BoundCase>& info) {
      return "case" + std::to_string(info.index);
    });

TEST(CutSolver, OffcutsKeptOrWasted) {
  CutJob job{{{45000, 1, ""}, {55000, 1, ""}}, {{60000, kAny}}, {0, 0, 10000}};
  const Expected<CutPlan> plan = SolveCutPlan(job);
  ASSERT_TRUE(plan.Ok()) << plan.Error();
  // 6000 - 4500 = 1500 is worth keeping (at least 1000), 6000 - 5500 = 500 is not.
  EXPECT_EQ(KeptOffcutTotal(*plan, job.settings), 15000);
  EXPECT_EQ(WasteTotal(*plan, job.settings), 5000);
}

TEST(CutSolver, LimitsThatCannotHoldThePieces) {
  CutJob job{{{40000, 3, ""}}, {{60000, 1}, {50000, 1}}, {}};
  const Expected<CutPlan> plan = SolveCutPlan(job);
  ASSERT_FALSE(plan.Ok());
  EXPECT_NE(plan.Error().find("не хватит"), std::string::npos) << plan.Error();
}

TEST(CutSolver, TenMillionPiecesCostNoMoreThanAFew) {
  CutJob job{{{14500, 10'000'000, ""}, {23000, 5'000'000, ""}, {7250, 3'000'001, ""}},
             {{60000, kAny}, {120000, kAny}},
             {30, 100, 0}};
  SolveOptions options;
  options.timeLimitSeconds = 20;
  const Expected<CutPlan> plan = SolveCutPlan(job, options);
  ASSERT_TRUE(plan.Ok()) << plan.Error();
  EXPECT_TRUE(CheckPlan(job, *plan).Ok()) << CheckPlan(job, *plan).Error();
  EXPECT_FALSE(plan->stoppedByTimeLimit);
  // Near the bound: a few bars in over two million.
  EXPECT_LE(static_cast<double>(plan->stockTotal),
            static_cast<double>(plan->lowerBoundLength) * (1 + 1e-5));
}

TEST(CutSolver, CancelledBeforeTheStart) {
  const std::atomic<bool> cancel{true};
  SolveOptions options;
  options.cancel = &cancel;
  CutJob job{{{14500, 37, ""}, {23000, 11, ""}}, {{60000, kAny}}, {}};
  const Expected<CutPlan> plan = SolveCutPlan(job, options);
  ASSERT_FALSE(plan.Ok());
  EXPECT_NE(plan.Error().find("прерван"), std::string::npos) << plan.Error();
}

TEST(CutSolver, ReportsProgress) {
  SolveOptions options;
  std::vector<SolveProgress> reports;
  options.progress = [&](const SolveProgress& progress) { reports.push_back(progress); };
  CutJob job{{{14500, 37, ""}, {23000, 11, ""}}, {{60000, kAny}}, {30, 0, 0}};
  const Expected<CutPlan> plan = SolveCutPlan(job, options);
  ASSERT_TRUE(plan.Ok()) << plan.Error();
  ASSERT_FALSE(reports.empty());
  EXPECT_FALSE(reports.front().stage.empty());
  EXPECT_EQ(reports.back().boundBars, plan->lowerBoundBars);
}

}  // namespace
