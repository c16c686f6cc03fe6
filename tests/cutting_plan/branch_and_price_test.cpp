#include "cutting_plan/branch_and_price.h"

#include <gtest/gtest.h>

#include "cutting_plan/column_generation.h"

namespace {

constexpr std::optional<std::int64_t> kAny = std::nullopt;
constexpr BranchBudget kBudget{5'000, 150'000'000};

struct BranchCase {
  const char* name;
  CutJob job;
  ArcFlowModel::Aim aim;
  std::int64_t costLimit;  // for the fewest bars
  std::int64_t lpBound;    // the LP's bound, rounded up, of the aim
  std::int64_t optimum;    // of the aim
};

void PrintTo(const BranchCase& c, std::ostream* out) { *out << c.name; }

class BranchAndPriceSearch : public testing::TestWithParam<BranchCase> {};

// Started from a poor plan, the search finds the optimum and proves it, searching on past the
// LP bound where that falls short.
TEST_P(BranchAndPriceSearch, FindsTheOptimumAndProvesIt) {
  const BranchCase& c = GetParam();
  const CutInstance instance = GroupJob(c.job);
  SolveOptions options;
  options.timeLimitSeconds = 3600;
  const SolveClock clock(options);

  PatternMaster master = c.aim == ArcFlowModel::Aim::LeastCost
                             ? PatternMaster(instance)
                             : PatternMaster(instance, c.costLimit);
  const PatternMaster::Result lp = master.Solve(clock, PatternMaster::Stop::AtConvergence);
  ASSERT_TRUE(lp.converged);
  EXPECT_EQ(RoundUpCost(lp.lowerBound), c.lpBound);

  // One piece per bar of the first stock kind: far from the optimum.
  std::vector<std::int64_t> demand;
  RepeatedPatterns start;
  for (std::size_t i = 0; i < instance.items.size(); ++i) {
    demand.push_back(instance.items[i].demand);
    Pattern single{0, std::vector<std::int64_t>(instance.items.size(), 0)};
    single.counts[i] = 1;
    start.patterns.push_back(single);
    start.repeats.push_back(instance.items[i].demand);
  }

  const std::optional<ArcFlowModel> model = ArcFlowModel::Build(instance, 100'000);
  ASSERT_TRUE(model);
  const ArcFlowModel::Result result = BranchAndPrice(*model, instance, c.aim, c.costLimit,
                                                     master.Patterns(), start, 0, kBudget, clock);
  ASSERT_TRUE(result.better);
  EXPECT_EQ(ArcFlowModel::Score(instance, c.aim, *result.better), c.optimum);
  EXPECT_TRUE(result.complete);
  EXPECT_EQ(result.bound, c.optimum);

  // The plan cuts every piece, within the cost when counting bars.
  std::vector<std::int64_t> cut(instance.items.size(), 0);
  for (std::size_t p = 0; p < result.better->patterns.size(); ++p) {
    const Pattern& pattern = result.better->patterns[p];
    EXPECT_TRUE(PatternFits(instance, pattern));
    for (std::size_t i = 0; i < cut.size(); ++i) {
      cut[i] += pattern.counts[i] * result.better->repeats[p];
    }
  }
  for (std::size_t i = 0; i < cut.size(); ++i) EXPECT_GE(cut[i], demand[i]) << "item " << i;
  if (c.aim == ArcFlowModel::Aim::FewestBars) {
    EXPECT_LE(PlanCost(instance, result.better->patterns, result.better->repeats), c.costLimit);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BranchAndPriceSearch,
    testing::Values(
        // 341 x 2, 169 x 3, 377 x 4, 204 x 3, 140 x 2 and 312 mm with kerf 3 on 1000 mm: the
        // pieces with their cuts take 3946 of the 4012 mm four bars hold, yet need five bars.
        BranchCase{"lp bound below the optimum",
                   {{{3410, 2, ""},
                     {1690, 3, ""},
                     {3770, 4, ""},
                     {2040, 3, ""},
                     {1400, 2, ""},
                     {3120, 1, ""}},
                    {{10000, kAny}},
                    {30, 0, 0}},
                   ArcFlowModel::Aim::LeastCost,
                   0,
                   4,
                   5},
        // Kerf 3 mm on 1000 and 700 mm bars (costs 10 and 7 in units of 100 mm): the LP says
        // 3500 mm, the least is 3 x 1000 + 700.
        BranchCase{"two stock lengths and kerf",
                   {{{4080, 2, ""}, {4900, 3, ""}, {3110, 1, ""}, {2070, 1, ""}, {2790, 2, ""}},
                    {{10000, kAny}, {7000, kAny}},
                    {30, 0, 0}},
                   ArcFlowModel::Aim::LeastCost,
                   0,
                   35,
                   37},
        // Four 300 mm pieces on 600 and 1200 mm bars: two 600 mm bars cost as much as one
        // 1200 mm bar.
        BranchCase{"fewer bars at the same cost",
                   {{{3000, 4, ""}}, {{6000, kAny}, {12000, kAny}}, {}},
                   ArcFlowModel::Aim::FewestBars,
                   2,
                   1,
                   1}),
    [](const testing::TestParamInfo<BranchCase>& info) {
      return "case" + std::to_string(info.index);
    });

}  // namespace
