// Work budgets: a stage stops once its work is done, the same on every machine, and a job of
// thousands of lengths finishes on them rather than on the clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "cutting_plan/column_generation.h"
#include "cutting_plan/cut_solver.h"
#include "cutting_plan/first_fit.h"
#include "cutting_plan/plan_checker.h"
#include "cutting_plan/solve_control.h"

namespace {

// No clock can stop these: only work.
SolveOptions Unhurried() {
  SolveOptions options;
  options.timeLimitSeconds = 1e6;
  return options;
}

TEST(WorkLimit, StopsOnceItsWorkIsDoneAndNoLongerOutsideIt) {
  const SolveOptions options = Unhurried();
  const SolveClock clock(options);
  clock.Spend(500);
  {
    const WorkLimit limit(clock, 100);
    EXPECT_FALSE(clock.MustStop());
    EXPECT_EQ(clock.WorkLeft(), 100);
    clock.Spend(99);
    EXPECT_FALSE(clock.MustStop());
    clock.Spend(1);
    EXPECT_TRUE(clock.MustStop());
    clock.Spend(50);
    EXPECT_TRUE(clock.MustStop());
    EXPECT_EQ(clock.WorkLeft(), -50);
  }
  EXPECT_FALSE(clock.MustStop());
  EXPECT_EQ(clock.Work(), 650);
  EXPECT_FALSE(clock.StoppedByTimeLimit());
}

TEST(WorkLimit, AnInnerLimitIsNoLooserThanTheOuter) {
  const SolveOptions options = Unhurried();
  const SolveClock clock(options);
  const WorkLimit outer(clock, 100);
  {
    const WorkLimit looser(clock, 1'000);
    EXPECT_EQ(clock.WorkLeft(), 100);
    clock.Spend(40);
    const WorkLimit tighter(clock, 10);
    EXPECT_EQ(clock.WorkLeft(), 10);
    clock.Spend(10);
    EXPECT_TRUE(clock.MustStop());
  }
  EXPECT_EQ(clock.WorkLeft(), 50);
  EXPECT_FALSE(clock.MustStop());
}

// Lengths from 10 cm to 3 m to a tenth of a millimetre, by a fixed sequence, a few pieces
// each, on bars of 6 and 12 m with a kerf of 3 mm, as a workshop's export of many parts is.
CutJob ManyLengths(int lengths, std::int64_t mostPieces) {
  CutJob job;
  std::uint32_t state = 20270105;
  for (int k = 0; k < lengths; ++k) {
    state = state * 1103515245u + 12345u;
    const Tenths length = 1000 + static_cast<Tenths>((state >> 4) % 29'001);
    state = state * 1103515245u + 12345u;
    job.pieces.push_back({length, 1 + static_cast<std::int64_t>((state >> 8) % mostPieces), ""});
  }
  job.stock = {{60'000, std::nullopt}, {120'000, std::nullopt}};
  job.settings.kerf = 30;
  return job;
}

// With a thousand lengths and more, one pricing round offers a filling for each score of
// items besides the best one per stock length, so that the LP, whose every round pivots over
// a thousand rows, moves far in each.
TEST(PatternMasterWork, OnePricingRoundOffersManyFillingsWhenItemsAreMany) {
  const CutInstance instance = GroupJob(ManyLengths(1'200, 3));
  ASSERT_GE(instance.items.size(), 1'000u);
  const SolveOptions options = Unhurried();
  const SolveClock clock(options);
  PatternMaster master(instance);
  {
    // The LP of the artificial columns alone, and no pricing.
    const WorkLimit none(clock, 0);
    master.Solve(clock, PatternMaster::Stop::AtConvergence);
  }
  ASSERT_TRUE(master.Patterns().empty());
  {
    // Its basis is optimal, so the next solve costs a unit per row and no pivot: one unit
    // more lets exactly one round of pricing in.
    const WorkLimit oneRound(clock, static_cast<std::int64_t>(instance.items.size()) + 1);
    const PatternMaster::Result lp = master.Solve(clock, PatternMaster::Stop::AtConvergence);
    EXPECT_FALSE(lp.finished);
    EXPECT_FALSE(lp.converged);
  }
  EXPECT_GT(master.Patterns().size(), 20 * instance.stocks.size());
}

// The master stops at its budget, not converged, and says so; its values still cover the
// demand with the patterns found.
TEST(PatternMasterWork, StopsAtItsBudgetWithTheDemandCovered) {
  const CutInstance instance = GroupJob(ManyLengths(40, 4));
  const SolveOptions options = Unhurried();
  const SolveClock clock(options);
  PatternMaster master(instance);
  std::vector<std::int64_t> demand;
  for (const CutItem& item : instance.items) demand.push_back(item.demand);
  const auto seed = FirstFitDecreasing(instance, demand, {std::nullopt, std::nullopt});
  ASSERT_TRUE(seed.has_value());
  for (const Pattern& pattern : seed->patterns) master.AddPattern(pattern);

  constexpr std::int64_t kBudget = 5'000;
  PatternMaster::Result cut;
  {
    const WorkLimit limit(clock, kBudget);
    cut = master.Solve(clock, PatternMaster::Stop::AtConvergence);
  }
  EXPECT_FALSE(cut.finished);
  EXPECT_GE(clock.Work(), kBudget);
  EXPECT_LT(master.ArtificialTotal(), 1e-6);

  const PatternMaster::Result whole = master.Solve(clock, PatternMaster::Stop::AtConvergence);
  EXPECT_TRUE(whole.finished);
  EXPECT_TRUE(whole.converged);
  EXPECT_LE(whole.value, cut.value + 1e-6);
}

// A job of 1,200 lengths to a tenth of a millimetre: its LP's budget runs out before the LP
// converges, rounding finishes by first fit, and the steps that would solve the LP again are
// skipped (none reports its stage), so no clock stops it. The plan cuts every piece on no more
// stock than first fit.
TEST(CutSolverWork, ManyLengthsFinishOnTheirBudgetsNotTheClock) {
  const CutJob job = ManyLengths(1'200, 4);
  SolveOptions options = Unhurried();
  std::set<std::string> stages;
  options.progress = [&](const SolveProgress& progress) { stages.insert(progress.stage); };
  const Expected<CutPlan> plan = SolveCutPlan(job, options);
  ASSERT_TRUE(plan.Ok()) << plan.Error();
  EXPECT_FALSE(plan->stoppedByTimeLimit);
  EXPECT_EQ(stages, (std::set<std::string>{"Округление плана", "Сокращение числа раскроев"}));
  const Status valid = CheckPlan(job, *plan);
  EXPECT_TRUE(valid.Ok()) << valid.Error();

  const CutInstance instance = GroupJob(job);
  std::vector<std::int64_t> demand;
  for (const CutItem& item : instance.items) demand.push_back(item.demand);
  const auto ffd = FirstFitDecreasing(instance, demand, {std::nullopt, std::nullopt});
  ASSERT_TRUE(ffd.has_value());
  EXPECT_LE(plan->stockTotal, PlanCost(instance, ffd->patterns, ffd->repeats) * instance.costUnit);
  EXPECT_LE(plan->lowerBoundLength, plan->stockTotal);
}

}  // namespace
