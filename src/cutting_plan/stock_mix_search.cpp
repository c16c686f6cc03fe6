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
// Mixes of one number of bars worth trying, and mixes tried in all: each costs an LP solve or a
// few, and the workshop jobs settled this way need one to three.
constexpr std::size_t kMaxMixes = 16;
constexpr std::size_t kMaxMixesTried = 24;
// Master solves of the dive within one mix, after rounding.
constexpr int kMixDiveSolves = 20;

class MixLister {
 public:
  MixLister(const CutInstance& instance, std::size_t maxMixes, std::int64_t& stepsLeft)
      : instance_(instance), maxMixes_(maxMixes), stepsLeft_(stepsLeft),
        mix_(instance.stocks.size(), 0) {
    const std::size_t kinds = instance.stocks.size();
    cheapestFrom_.assign(kinds + 1, 0);
    dearestFrom_.assign(kinds + 1, 0);
    for (std::size_t s = kinds; s-- > 0;) {
      const StockKind& stock = instance.stocks[s];
      cheapestFrom_[s] = cheapestFrom_[s + 1];
      dearestFrom_[s] = dearestFrom_[s + 1];
      if (!stock.Available()) continue;
      cheapestFrom_[s] = cheapestFrom_[s] == 0 ? stock.cost : std::min(cheapestFrom_[s], stock.cost);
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

enum class MixOutcome { kFound, kRuledOut, kOpen };

// A plan costing at most `cost` within the mix's bars, or the LP's proof that there is none.
MixOutcome SearchMix(const CutInstance& instance, const std::vector<std::int64_t>& mix,
                     std::int64_t cost, const std::vector<Pattern>& seeds,
                     const SolveClock& clock, RepeatedPatterns& found) {
  CutInstance within = instance;
  for (std::size_t s = 0; s < mix.size(); ++s) within.stocks[s].limit = mix[s];
  PatternMaster master(within);
  for (const Pattern& pattern : seeds) master.AddPattern(pattern);
  // Pieces the mix cannot hold go to the artificial columns, whose cost is beyond any plan's.
  const PatternMaster::Result lp = master.Solve(clock, PatternMaster::Stop::WhenRoundedValueFixed);
  if (RoundUpCost(lp.lowerBound) > cost) return MixOutcome::kRuledOut;
  auto within_cost = [&](const std::vector<std::int64_t>& repeats) {
    RepeatedPatterns plan = NetPlan(within, master.Patterns(), repeats);
    if (PlanCost(within, plan.patterns, plan.repeats) > cost) return false;
    found = std::move(plan);
    return true;
  };
  if (clock.MustStop()) return MixOutcome::kOpen;
  if (auto rounded = RoundRecursively(master, within, clock); rounded && within_cost(*rounded)) {
    return MixOutcome::kFound;
  }
  if (clock.MustStop()) return MixOutcome::kOpen;
  if (auto dived = DiveToTarget(master, within, cost, kMixDiveSolves, clock);
      dived && within_cost(*dived)) {
    return MixOutcome::kFound;
  }
  return MixOutcome::kOpen;
}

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
  std::size_t tried = 0;
  std::int64_t stepsLeft = kMaxListingSteps;
  // Once a mix is neither found nor ruled out, more bars stay possible but none are proven.
  bool open = false;
  std::int64_t bars = barsFrom;
  for (; bars < barsBelow && !clock.MustStop(); ++bars) {
    const auto mixes = ListMixes(instance, cost, bars, kMaxMixes, stepsLeft);
    if (!mixes || tried + mixes->size() > kMaxMixesTried) break;
    for (const std::vector<std::int64_t>& mix : *mixes) {
      ++tried;
      RepeatedPatterns found;
      const MixOutcome outcome = SearchMix(instance, mix, cost, seeds, clock, found);
      if (outcome == MixOutcome::kFound) {
        result.plan = std::move(found);
        return result;
      }
      open = open || outcome == MixOutcome::kOpen;
    }
    if (!open) result.barsBound = bars + 1;
  }
  result.ruledOut = !open && bars >= barsBelow;
  return result;
}
