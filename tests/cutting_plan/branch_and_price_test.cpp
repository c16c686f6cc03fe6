#include "cutting_plan/branch_and_price.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "cutting_plan/column_generation.h"
#include "plan_expectations.h"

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

// One piece per bar of the stock kind: a plan, far from the optimum.
RepeatedPatterns OnePiecePerBar(const CutInstance& instance, std::size_t stock) {
  RepeatedPatterns plan;
  for (std::size_t i = 0; i < instance.items.size(); ++i) {
    Pattern single{stock, std::vector<std::int64_t>(instance.items.size(), 0)};
    single.counts.Set(i, 1);
    plan.patterns.push_back(single);
    plan.repeats.push_back(instance.items[i].demand);
  }
  return plan;
}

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

  const RepeatedPatterns start = OnePiecePerBar(instance, 0);

  const std::optional<ArcFlowModel> model = ArcFlowModel::Build(instance, 100'000);
  ASSERT_TRUE(model);
  const ArcFlowModel::Result result = BranchAndPrice(*model, instance, c.aim, c.costLimit,
                                                     master.Patterns(), start, 0, kBudget, clock);
  ASSERT_TRUE(result.better);
  EXPECT_EQ(ArcFlowModel::Score(instance, c.aim, *result.better), c.optimum);
  EXPECT_TRUE(result.complete);
  EXPECT_EQ(result.bound, c.optimum);

  // The plan cuts every piece, within the cost when counting bars.
  ExpectValidPlan(instance, *result.better);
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

// The least score by exhaustive search, for jobs of a few pieces: some bar holds the first piece
// still wanted, so trying every pattern with it, over what then remains, finds the optimum.
class ExhaustiveSearch {
 public:
  ExhaustiveSearch(const CutInstance& instance, ArcFlowModel::Aim aim, std::int64_t costLimit)
      : instance_(instance), aim_(aim) {
    for (std::size_t s = 0; s < instance.stocks.size(); ++s) {
      Pattern pattern{s, std::vector<std::int64_t>(instance.items.size(), 0)};
      ListPatterns(pattern, 0, instance.Capacity(s));
    }
    state_.reserve(instance.items.size() + instance.stocks.size() + 1);
    for (const CutItem& item : instance.items) state_.push_back(item.demand);
    for (const StockKind& stock : instance.stocks) state_.push_back(stock.limit.value_or(-1));
    state_.push_back(aim == ArcFlowModel::Aim::FewestBars ? costLimit : -1);
  }

  static constexpr std::int64_t kNoPlan = INT64_MAX / 4;
  std::int64_t Best() { return Search(state_); }

 private:
  void ListPatterns(Pattern& pattern, std::size_t item, std::int64_t room) {
    if (item == instance_.items.size()) {
      if (!pattern.counts.Empty()) patterns_.push_back(pattern);
      return;
    }
    for (std::int64_t n = 0; n <= instance_.items[item].demand; ++n) {
      if (n * instance_.Weight(item) > room) break;
      pattern.counts.Set(item, n);
      ListPatterns(pattern, item + 1, room - n * instance_.Weight(item));
    }
    pattern.counts.Set(item, 0);
  }

  // The state: demand left per item, bars left per stock kind (-1 for no limit), and the cost
  // left when counting bars (-1 otherwise).
  std::int64_t Search(const std::vector<std::int64_t>& state) {
    const std::size_t items = instance_.items.size();
    const auto first =
        std::find_if(state.begin(), state.begin() + items, [](auto d) { return d > 0; });
    if (first == state.begin() + items) return 0;
    if (const auto known = memo_.find(state); known != memo_.end()) return known->second;
    const auto wanted = static_cast<std::size_t>(first - state.begin());
    std::int64_t best = kNoPlan;
    for (const Pattern& pattern : patterns_) {
      if (pattern.counts[wanted] == 0) continue;
      const std::int64_t cost = instance_.stocks[pattern.stock].cost;
      std::vector<std::int64_t> next = state;
      for (std::size_t i = 0; i < items; ++i)
        next[i] = std::max<std::int64_t>(next[i] - pattern.counts[i], 0);
      std::int64_t& barsLeft = next[items + pattern.stock];
      if (barsLeft == 0) continue;
      if (barsLeft > 0) --barsLeft;
      std::int64_t& costLeft = next.back();
      if (costLeft >= 0 && costLeft < cost) continue;
      if (costLeft >= 0) costLeft -= cost;
      const std::int64_t score = aim_ == ArcFlowModel::Aim::LeastCost ? cost : 1;
      best = std::min(best, score + Search(next));
    }
    memo_.emplace(state, best);
    return best;
  }

  const CutInstance& instance_;
  const ArcFlowModel::Aim aim_;
  std::vector<Pattern> patterns_;
  std::vector<std::int64_t> state_;
  std::map<std::vector<std::int64_t>, std::int64_t> memo_;
};

// A small job drawn from a fixed seed: two or three piece lengths, a few pieces each, on two
// stock lengths, the shorter one often limited, with kerf.
CutJob SmallMixedJob(std::uint64_t& seed) {
  const auto draw = [&seed](std::int64_t low, std::int64_t high) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return low +
           static_cast<std::int64_t>((seed >> 33) % static_cast<std::uint64_t>(high - low + 1));
  };
  CutJob job;
  const std::int64_t longer = draw(8, 12) * 1000;
  const std::int64_t shorter = longer - draw(1, 4) * 1000;
  job.stock.push_back({shorter, draw(0, 1) == 0 ? std::optional<std::int64_t>(draw(1, 2)) : kAny});
  job.stock.push_back({longer, kAny});
  const std::int64_t lengths = draw(2, 4);
  for (std::int64_t k = 0; k < lengths; ++k)
    job.pieces.push_back({draw(1500, 5500), draw(1, 4), ""});
  job.settings.kerf = draw(0, 50);
  return job;
}

// On small mixed jobs, some limited, the search agrees with exhaustive search for the least
// cost, and then for the fewest bars within it, and proves both.
TEST(BranchAndPriceSearch, AgreesWithExhaustiveSearchOnSmallMixedJobs) {
  SolveOptions options;
  options.timeLimitSeconds = 3600;
  const SolveClock clock(options);
  std::uint64_t seed = 20261218;
  for (int round = 0; round < 100; ++round) {
    const CutJob job = SmallMixedJob(seed);
    const CutInstance instance = GroupJob(job);
    SCOPED_TRACE("job " + std::to_string(round));
    // On the unlimited stock length, so that the start is a plan.
    RepeatedPatterns start = OnePiecePerBar(instance, 1);
    const std::optional<ArcFlowModel> model = ArcFlowModel::Build(instance, 100'000);
    ASSERT_TRUE(model);

    std::int64_t leastCost = 0;
    for (const ArcFlowModel::Aim aim :
         {ArcFlowModel::Aim::LeastCost, ArcFlowModel::Aim::FewestBars}) {
      const bool counting = aim == ArcFlowModel::Aim::FewestBars;
      PatternMaster master =
          counting ? PatternMaster(instance, leastCost) : PatternMaster(instance);
      master.Solve(clock, PatternMaster::Stop::AtConvergence);
      const ArcFlowModel::Result result = BranchAndPrice(
          *model, instance, aim, leastCost, master.Patterns(), start, 0, kBudget, clock);
      const RepeatedPatterns& plan = result.better ? *result.better : start;
      const std::int64_t expected = ExhaustiveSearch(instance, aim, leastCost).Best();
      EXPECT_EQ(ArcFlowModel::Score(instance, aim, plan), expected) << (counting ? "bars" : "cost");
      EXPECT_TRUE(result.complete);
      EXPECT_EQ(result.bound, expected);

      ExpectValidPlan(instance, plan);
      if (counting) {
        EXPECT_LE(PlanCost(instance, plan.patterns, plan.repeats), leastCost);
      } else {
        leastCost = expected;
        // The start stands for the cost limit's plan when counting bars.
        start = plan;
      }
    }
  }
}

}  // namespace
