#include "cutting_plan/stock_mix_search.h"

#include <algorithm>

#include "cutting_plan/column_generation.h"
#include "cutting_plan/dive_to_target.h"
#include "cutting_plan/integer_rounding.h"
#include "cutting_plan/plan_assembly.h"

namespace {

// Counts tried while listing mixes, over all the numbers of bars of one search: three stock
// lengths take a few per bar, so this only stops many lengths over many bars.
constexpr std::int64_t kMaxListingSteps = 1'000'000;
// Mixes of one number of bars worth listing; mixes whose LP is solved, each from the last one's
// basis; and mixes the LP leaves possible that are searched, by rounding and a short dive. The
// workshop jobs settled this way search one to three.
constexpr std::size_t kMaxMixes = 64;
constexpr int kMaxMixLps = 200;
constexpr int kMaxMixesSearched = 24;
// Master solves of the dive within one mix, after rounding.
constexpr int kMixDiveSolves = 20;

class MixLister {
 public:
  MixLister(const CutInstance& instance, std::size_t maxMixes, std::int64_t& stepsLeft)
      : instance_(instance),
        maxMixes_(maxMixes),
        stepsLeft_(stepsLeft),
        mix_(instance.stocks.size(), 0) {
    const std::size_t kinds = instance.stocks.size();
    cheapestFrom_.assign(kinds + 1, 0);
    dearestFrom_.assign(kinds + 1, 0);
    for (std::size_t s = kinds; s-- > 0;) {
      const StockKind& stock = instance.stocks[s];
      cheapestFrom_[s] = cheapestFrom_[s + 1];
      dearestFrom_[s] = dearestFrom_[s + 1];
      if (!stock.Available()) continue;
      cheapestFrom_[s] =
          cheapestFrom_[s] == 0 ? stock.cost : std::min(cheapestFrom_[s], stock.cost);
      dearestFrom_[s] = std::max(dearestFrom_[s], stock.cost);
    }
  }

  // False when the mixes are too many or the listing too long.
  bool List(std::size_t stock, std::int64_t cost, std::int64_t bars) {
    if (--stepsLeft_ < 0) return false;
    if (bars == 0 || stock == mix_.size()) {
      if (bars != 0 || cost != 0) return true;
      if (mixes_.size() == maxMixes_) return false;
      mixes_.push_back(mix_);
      return true;
    }
    // The stocks from here on must make the rest with the bars left.
    const __int128 left = bars;
    if (left * cheapestFrom_[stock] > cost || left * dearestFrom_[stock] < cost) return true;
    const StockKind& kind = instance_.stocks[stock];
    std::int64_t most = kind.Available() ? std::min(bars, cost / kind.cost) : 0;
    if (kind.limit) most = std::min(most, *kind.limit);
    for (std::int64_t count = 0; count <= most; ++count) {
      mix_[stock] = count;
      if (!List(stock + 1, cost - count * kind.cost, bars - count)) return false;
    }
    mix_[stock] = 0;
    return true;
  }

  std::vector<std::vector<std::int64_t>> Mixes() && { return std::move(mixes_); }

 private:
  const CutInstance& instance_;
  std::size_t maxMixes_;
  std::int64_t& stepsLeft_;
  std::vector<std::int64_t> cheapestFrom_;  // least cost of a bar among stocks s.., 0 if none
  std::vector<std::int64_t> dearestFrom_;
  std::vector<std::int64_t> mix_;
  std::vector<std::vector<std::int64_t>> mixes_;
};

std::optional<std::vector<std::vector<std::int64_t>>> ListMixes(const CutInstance& instance,
                                                                std::int64_t cost,
                                                                std::int64_t bars,
                                                                std::size_t maxMixes,
                                                                std::int64_t& stepsLeft) {
  MixLister lister(instance, maxMixes, stepsLeft);
  if (!lister.List(0, cost, bars)) return std::nullopt;
  return std::move(lister).Mixes();
}

// No more bars than the cheapest stock makes the cost with, plus one.
std::int64_t MostBarsCosting(const CutInstance& instance, std::int64_t cost) {
  std::int64_t cheapest = 0;
  for (const StockKind& stock : instance.stocks) {
    if (stock.Available()) cheapest = cheapest == 0 ? stock.cost : std::min(cheapest, stock.cost);
  }
  return cheapest == 0 ? 0 : cost / cheapest + 1;
}

// Bars of a mix costing `cost` hold the stock length it costs, less each bar's trim, plus the
// kerf its last piece spares. Where a bar takes more trim than kerf, more bars hold less: past
// this many, less than the pieces with their kerfs.
std::int64_t MostBarsWithRoom(const CutInstance& instance, std::int64_t cost) {
  const std::int64_t perBar = instance.settings.trim - instance.settings.kerf;
  if (perBar <= 0) return INT64_MAX;
  __int128 pieces = 0;
  for (std::size_t i = 0; i < instance.items.size(); ++i) {
    pieces += static_cast<__int128>(instance.Weight(i)) * instance.items[i].demand;
  }
  const __int128 spare = static_cast<__int128>(cost) * instance.costUnit - pieces;
  if (spare < 0) return 0;
  return static_cast<std::int64_t>(std::min<__int128>(spare / perBar + 1, INT64_MAX));
}

// One master for every mix of a search: a mix only changes the limits, so each LP starts from
// the last one's basis and patterns.
class MixSearcher {
 public:
  MixSearcher(const CutInstance& instance, const std::vector<Pattern>& seeds,
              const SolveClock& clock)
      : within_(EveryStockLimited(instance)), master_(within_), clock_(clock) {
    for (const CutItem& item : instance.items) demand_.push_back(item.demand);
    for (const Pattern& pattern : seeds) master_.AddPattern(pattern);
  }

  // Whether the LP within the mix leaves room for a plan costing `cost`. Pieces the mix cannot
  // hold go to the artificial columns, whose cost is beyond any plan's.
  bool Possible(const std::vector<std::int64_t>& mix, std::int64_t cost) {
    std::vector<std::optional<std::int64_t>> limits;
    for (std::size_t s = 0; s < mix.size(); ++s) {
      within_.stocks[s].limit = mix[s];
      limits.push_back(mix[s]);
    }
    master_.SetDemand(demand_);
    master_.SetLimits(limits);
    const PatternMaster::Result lp =
        master_.Solve(clock_, PatternMaster::Stop::WhenRoundedValueFixed);
    return RoundUpCost(lp.lowerBound) <= cost;
  }

  // Within the mix last found possible: rounding, then a short dive.
  std::optional<RepeatedPatterns> Find(std::int64_t cost) {
    if (clock_.MustStop()) return std::nullopt;
    if (auto rounded = RoundRecursively(master_, within_, clock_)) {
      if (auto plan = Costing(*rounded, cost)) return plan;
    }
    if (clock_.MustStop()) return std::nullopt;
    if (auto dived = DiveToTarget(master_, within_, cost, kMixDiveSolves, clock_)) {
      if (auto plan = Costing(*dived, cost)) return plan;
    }
    return std::nullopt;
  }

 private:
  // Every stock kind gets a limit row, which each mix then sets.
  static CutInstance EveryStockLimited(CutInstance instance) {
    for (StockKind& stock : instance.stocks) stock.limit = 0;
    return instance;
  }

  std::optional<RepeatedPatterns> Costing(const std::vector<std::int64_t>& repeats,
                                          std::int64_t cost) const {
    RepeatedPatterns plan = NetPlan(within_, master_.Patterns(), repeats);
    if (PlanCost(within_, plan.patterns, plan.repeats) > cost) return std::nullopt;
    return plan;
  }

  CutInstance within_;
  PatternMaster master_;
  const SolveClock& clock_;
  std::vector<std::int64_t> demand_;
};

}  // namespace

std::optional<std::vector<std::vector<std::int64_t>>> StockMixes(const CutInstance& instance,
                                                                 std::int64_t cost,
                                                                 std::int64_t bars,
                                                                 std::size_t maxMixes) {
  std::int64_t stepsLeft = kMaxListingSteps;
  return ListMixes(instance, cost, bars, maxMixes, stepsLeft);
}

MixSearchResult SearchStockMixes(const CutInstance& instance, std::int64_t cost,
                                 std::int64_t barsFrom, std::int64_t barsBelow,
                                 const std::vector<Pattern>& seeds, const SolveClock& clock) {
  MixSearchResult result;
  result.barsBound = barsFrom;
  barsBelow =
      std::min({barsBelow, MostBarsCosting(instance, cost), MostBarsWithRoom(instance, cost)});
  // Built at the first mix: where the room or the costs leave none, no master is made.
  std::optional<MixSearcher> searcher;
  int lps = 0;
  int searched = 0;
  std::int64_t stepsLeft = kMaxListingSteps;
  // Once a mix is left possible, more bars stay possible but none are proven.
  bool open = false;
  bool stopped = false;  // by a budget or the clock
  for (std::int64_t bars = barsFrom; bars < barsBelow && !stopped; ++bars) {
    const auto mixes = ListMixes(instance, cost, bars, kMaxMixes, stepsLeft);
    if (!mixes) {
      stopped = true;
      break;
    }
    for (const std::vector<std::int64_t>& mix : *mixes) {
      if (lps++ == kMaxMixLps || clock.MustStop()) {
        stopped = true;
        break;
      }
      if (!searcher) searcher.emplace(instance, seeds, clock);
      if (!searcher->Possible(mix, cost)) continue;
      open = true;
      if (searched++ == kMaxMixesSearched) {
        stopped = true;
        break;
      }
      if (auto plan = searcher->Find(cost)) {
        result.plan = std::move(plan);
        return result;
      }
    }
    if (!stopped && !open) result.barsBound = bars + 1;
  }
  result.ruledOut = !open && !stopped;
  return result;
}
