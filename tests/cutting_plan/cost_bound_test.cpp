#include "cutting_plan/cost_bound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

constexpr std::optional<std::int64_t> kAny = std::nullopt;

struct StockSet {
  const char* name;
  std::vector<StockKind> stocks;  // length unused: costs and limits are what counts
};

void PrintTo(const StockSet& set, std::ostream* out) { *out << set.name; }

CutInstance WithStocks(const StockSet& set) {
  CutInstance instance;
  instance.stocks = set.stocks;
  return instance;
}

// Values are tried up to this; enough bars of the cheapest kind to pass it are listed.
constexpr std::int64_t kTopValue = 180;

std::int64_t MostBars(const std::vector<StockKind>& stocks) {
  std::int64_t cheapest = stocks.front().cost;
  for (const StockKind& stock : stocks) cheapest = std::min(cheapest, stock.cost);
  return kTopValue / cheapest + 1;
}

// Every way to buy up to `most` bars of each kind, within the limits.
template <typename Visit>
void EachPurchase(const std::vector<StockKind>& stocks, std::int64_t most, Visit visit,
                  std::size_t kind = 0, std::int64_t cost = 0, std::int64_t bars = 0) {
  if (kind == stocks.size()) return visit(cost, bars);
  const std::int64_t top = std::min(most, stocks[kind].limit.value_or(most));
  for (std::int64_t n = 0; n <= top; ++n) {
    EachPurchase(stocks, most, visit, kind + 1, cost + n * stocks[kind].cost, bars + n);
  }
}

class CostBound : public testing::TestWithParam<StockSet> {};

// The bound is the least total some bars make at or above the LP value, found by listing them
// all; for values between the totals too.
TEST_P(CostBound, LeastTotalBarsMakeAtOrAboveTheLpValue) {
  const StockSet& set = GetParam();
  const CutInstance instance = WithStocks(set);
  for (double value = 0.25; value < kTopValue; value += 0.75) {
    std::int64_t least = std::numeric_limits<std::int64_t>::max();
    EachPurchase(set.stocks, MostBars(set.stocks), [&](std::int64_t cost, std::int64_t) {
      if (cost >= value) least = std::min(least, cost);
    });
    ASSERT_NE(least, std::numeric_limits<std::int64_t>::max()) << set.name << " at " << value;
    EXPECT_EQ(ReachableCostBound(instance, value), least) << set.name << " at " << value;
  }
}

TEST_P(CostBound, FewestBarsMatchEveryPurchase) {
  const StockSet& set = GetParam();
  const CutInstance instance = WithStocks(set);
  for (std::int64_t target = 0; target < kTopValue; target += 7) {
    std::int64_t fewest = std::numeric_limits<std::int64_t>::max();
    EachPurchase(set.stocks, MostBars(set.stocks), [&](std::int64_t cost, std::int64_t bars) {
      if (cost >= target) fewest = std::min(fewest, bars);
    });
    EXPECT_EQ(FewestBarsCosting(instance, target), fewest) << set.name << " at " << target;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sets, CostBound,
    testing::Values(
        // 6000 and 11700 mm: the divisor is 300 mm, so the costs are 20 and 39.
        StockSet{"6000 and 11700", {{0, kAny, 20}, {0, kAny, 39}}},
        StockSet{"one 6000 only", {{0, 1, 20}, {0, kAny, 39}}},
        StockSet{"no 11700", {{0, kAny, 20}, {0, 0, 39}}},
        StockSet{"three lengths, two limited", {{0, 3, 17}, {0, kAny, 29}, {0, 2, 41}}},
        StockSet{"one length", {{0, kAny, 1}}}),
    [](const testing::TestParamInfo<StockSet>& info) {
      return "set" + std::to_string(info.index);
    });

// Too many totals to list: still no weaker than rounding up, and no more than a total that bars
// make (83334 bars of the cheaper kind).
TEST(CostBoundLarge, PastTheListStillABound) {
  const CutInstance instance = WithStocks({"tenths", {{0, kAny, 60000}, {0, kAny, 119999}}});
  const double value = 5e9 + 0.5;
  const std::int64_t bound = ReachableCostBound(instance, value);
  EXPECT_GE(bound, RoundUpCost(value));
  EXPECT_LE(bound, std::int64_t{60000} * 83334);
}

struct TotalLengthCase {
  const char* name;
  CutJob job;
  std::int64_t bound;  // in cost units
};

void PrintTo(const TotalLengthCase& c, std::ostream* out) { *out << c.name; }

class TotalLength : public testing::TestWithParam<TotalLengthCase> {};

TEST_P(TotalLength, PiecesWithTheirKerfOnTheRoomiestStockRoundedToWhatBarsMake) {
  EXPECT_EQ(TotalLengthBound(GroupJob(GetParam().job)), GetParam().bound);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TotalLength,
    testing::Values(
        // 7 x 300 mm on 1000 mm bars: 2100 mm, so three bars.
        TotalLengthCase{"one stock", {{{3000, 7, ""}}, {{10000, kAny}}, {}}, 3},
        // 6 x 332 mm is 1992 mm, but each piece takes a 3 mm cut: 2010 mm, where two bars hold
        // 2 x 1003 with the last cut on each spared.
        TotalLengthCase{"kerf", {{{3320, 6, ""}}, {{10000, kAny}}, {30, 0, 0}}, 3},
        // 2500 mm on 1000 and 700 mm (costs 10 and 7 in units of 100 mm): no bars make 2500
        // or 2600, three make 2700.
        TotalLengthCase{"two stocks", {{{2500, 10, ""}}, {{10000, kAny}, {7000, kAny}}, {}}, 27},
        // With no 1000 mm bars left, four of 700 mm.
        TotalLengthCase{
            "the roomier stock used up", {{{2500, 10, ""}}, {{10000, 0}, {7000, kAny}}, {}}, 28}),
    [](const testing::TestParamInfo<TotalLengthCase>& info) {
      return "case" + std::to_string(info.index);
    });

}  // namespace
