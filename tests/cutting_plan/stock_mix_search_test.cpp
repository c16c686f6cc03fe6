#include "cutting_plan/stock_mix_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "plan_expectations.h"

namespace {

constexpr std::optional<std::int64_t> kAny = std::nullopt;
using Mix = std::vector<std::int64_t>;

CutInstance WithCosts(std::vector<StockKind> stocks) {
  CutInstance instance;
  instance.stocks = std::move(stocks);
  return instance;
}

// Every way to buy the bars, counted one kind at a time.
std::set<Mix> EveryMix(const CutInstance& instance, std::int64_t cost, std::int64_t bars) {
  std::set<Mix> mixes;
  Mix mix(instance.stocks.size(), 0);
  auto visit = [&](auto&& self, std::size_t kind, std::int64_t spent, std::int64_t taken) {
    if (kind == mix.size()) {
      if (spent == cost && taken == bars) mixes.insert(mix);
      return;
    }
    const std::int64_t top = instance.stocks[kind].limit.value_or(bars);
    for (std::int64_t n = 0; n <= top && taken + n <= bars; ++n) {
      mix[kind] = n;
      self(self, kind + 1, spent + n * instance.stocks[kind].cost, taken + n);
    }
    mix[kind] = 0;
  };
  visit(visit, 0, 0, 0);
  return mixes;
}

TEST(StockMixes, ListsEveryMixOfTheBarsAndTheCost) {
  // The first three: 6000, 9000 and 11700 mm in units of 300 mm.
  const std::vector<CutInstance> sets = {
      WithCosts({{0, kAny, 20}, {0, kAny, 30}, {0, kAny, 39}}),
      WithCosts({{0, 1, 20}, {0, kAny, 30}, {0, 2, 39}}),
      WithCosts({{0, 0, 20}, {0, kAny, 30}, {0, kAny, 39}}),
      WithCosts({{0, kAny, 10}, {0, kAny, 7}}),
  };
  for (std::size_t set = 0; set < sets.size(); ++set) {
    for (std::int64_t bars = 0; bars <= 8; ++bars) {
      for (std::int64_t cost = 0; cost <= 320; ++cost) {
        const auto listed = StockMixes(sets[set], cost, bars, 1000);
        ASSERT_TRUE(listed.has_value());
        const std::set<Mix> mixes(listed->begin(), listed->end());
        EXPECT_EQ(mixes.size(), listed->size()) << "a mix listed twice";
        EXPECT_EQ(mixes, EveryMix(sets[set], cost, bars))
            << "set " << set << ", " << bars << " bars costing " << cost;
      }
    }
  }
}

TEST(StockMixes, TooManyToTryAreNotListed) {
  // 200 bars costing 5900 of costs 20, 30 and 39: 10 x 30 + 19 x 39 per 10 bars of 39, so 11
  // mixes, from no bar of 39 to a hundred.
  const CutInstance instance = WithCosts({{0, kAny, 20}, {0, kAny, 30}, {0, kAny, 39}});
  ASSERT_EQ(EveryMix(instance, 5900, 200).size(), 11u);
  EXPECT_TRUE(StockMixes(instance, 5900, 200, 11).has_value());
  EXPECT_FALSE(StockMixes(instance, 5900, 200, 10).has_value());
}

struct MixCase {
  const char* name;
  CutJob job;
  std::int64_t cost;  // the least cost, in units of 100 mm
  std::int64_t barsBound;
  std::int64_t barsNow;
  std::int64_t planBars;  // 0: no plan
  std::int64_t bound;
  bool ruledOut;
};

void PrintTo(const MixCase& c, std::ostream* out) { *out << c.name; }

class StockMixSearch : public testing::TestWithParam<MixCase> {};

TEST_P(StockMixSearch, RulesOutMixesThatCannotHoldThePiecesAndFindsTheFirstThatDoes) {
  const MixCase& c = GetParam();
  const CutInstance instance = GroupJob(c.job);
  SolveOptions options;
  options.timeLimitSeconds = 3600;
  const SolveClock clock(options);
  const MixSearchResult result =
      SearchStockMixes(instance, c.cost, c.barsBound, c.barsNow, {}, clock);
  EXPECT_EQ(result.barsBound, c.bound);
  EXPECT_EQ(result.ruledOut, c.ruledOut);
  ASSERT_EQ(result.plan.has_value(), c.planBars > 0);
  if (!result.plan) return;
  std::int64_t bars = 0;
  for (std::int64_t repeat : result.plan->repeats) bars += repeat;
  EXPECT_EQ(bars, c.planBars);
  EXPECT_EQ(PlanCost(instance, result.plan->patterns, result.plan->repeats), c.cost);
  for (const Pattern& pattern : result.plan->patterns) {
    EXPECT_TRUE(PatternFits(instance, pattern));
  }
  const std::vector<std::int64_t> cut = PiecesCut(instance, *result.plan);
  for (std::size_t i = 0; i < cut.size(); ++i) EXPECT_EQ(cut[i], instance.items[i].demand);
}

// Ten pieces of 700 mm on 1000 and 700 mm bars (costs 10 and 7): 7000 mm is seven bars of
// 1000, which hold only seven pieces, or ten of 700; no mix of eight or nine bars makes it.
const CutJob kTenOf700{{{7000, 10, ""}}, {{10000, kAny}, {7000, kAny}}, {}};
// Seven pieces of 990 mm: seven bars of 1000 hold them.
const CutJob kSevenOf990{{{9900, 7, ""}}, {{10000, kAny}, {7000, kAny}}, {}};
// With 50 mm of trim on each bar, 4 x 950 and 650 mm fill 4 x 1000 and 700 to the last
// millimetre; 4700 mm is no other mix.
const CutJob kFullBars{{{9500, 4, ""}, {6500, 1, ""}}, {{10000, kAny}, {7000, kAny}}, {0, 500, 0}};

INSTANTIATE_TEST_SUITE_P(
    Cases, StockMixSearch,
    testing::Values(MixCase{"ruled out, then found", kTenOf700, 70, 7, 11, 10, 10, false},
                    MixCase{"ruled out up to the plan in hand", kTenOf700, 70, 7, 10, 0, 10, true},
                    MixCase{"the first mix holds them", kSevenOf990, 70, 7, 10, 7, 7, false},
                    MixCase{"bars filled to the last millimetre", kFullBars, 47, 5, 10, 5, 5,
                            false},
                    // 6900 mm: only 2 x 1000 + 7 x 700 makes it, and its nine bars hold nine;
                    // ten bars cost more.
                    MixCase{"the only mix ruled out", kTenOf700, 69, 7, 11, 0, 10, true}),
    [](const testing::TestParamInfo<MixCase>& info) {
      return "case" + std::to_string(info.index);
    });

}  // namespace
