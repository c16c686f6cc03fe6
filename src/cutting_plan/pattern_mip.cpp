#include "cutting_plan/pattern_mip.h"

#include <CoinFinite.hpp>
#include <algorithm>
#include <cmath>

#include "cutting_plan/small_mip.h"

namespace {

// Dropping an item's surplus pieces splits a pattern only sometimes (never when they come off
// its bars evenly), so surplus counts half a pattern.
constexpr double kPatternWeight = 2;
constexpr double kSurplusWeight = 1;
// CBC's own set-up, heuristics and first LPs on a model of more cells (rows times columns) than
// this take seconds whatever its node budget (2,000 lengths over 5,000 patterns: 12 s for 150
// nodes), so such a MIP is not tried. The published sets and workshop jobs solve models of at
// most 2 million.
constexpr std::size_t kMostMipCells = 4'000'000;

bool TooLarge(std::size_t rows, std::size_t columns) {
  return columns > 0 && rows > kMostMipCells / columns;
}

std::size_t LimitRows(const CutInstance& instance) {
  std::size_t rows = 0;
  for (const StockKind& stock : instance.stocks) rows += stock.limit ? 1 : 0;
  return rows;
}

// Columns 0..patterns-1 are the repeats; rows: the demand and the stock limits.
void AddCovering(SmallMip& mip, const CutInstance& instance, const std::vector<Pattern>& patterns,
                 const std::vector<double>& upper, const std::vector<double>& cost) {
  for (std::size_t p = 0; p < patterns.size(); ++p) mip.AddColumn(upper[p], cost[p], true);
  for (std::size_t i = 0; i < instance.items.size(); ++i) {
    std::vector<int> columns;
    std::vector<double> counts;
    for (std::size_t p = 0; p < patterns.size(); ++p) {
      if (patterns[p].counts[i] == 0) continue;
      columns.push_back(static_cast<int>(p));
      counts.push_back(static_cast<double>(patterns[p].counts[i]));
    }
    // Demand is only a lower bound, so a plan may cut surplus pieces.
    mip.AddRow(columns, counts, static_cast<double>(instance.items[i].demand), COIN_DBL_MAX);
  }
  for (std::size_t s = 0; s < instance.stocks.size(); ++s) {
    // A kind without a limit needs no row.
    if (!instance.stocks[s].limit) continue;
    std::vector<int> columns;
    for (std::size_t p = 0; p < patterns.size(); ++p) {
      if (patterns[p].stock == s) columns.push_back(static_cast<int>(p));
    }
    mip.AddRow(columns, std::vector<double>(columns.size(), 1.0), -COIN_DBL_MAX,
               static_cast<double>(*instance.stocks[s].limit));
  }
}

// Reads the leading repeat columns and ignores any helper columns after them. Solver values are
// nearly whole, so they are rounded, not truncated: 2.9999998 becomes 3. A value that is not
// finite, clearly negative or too large to be a sensible count rejects the whole solution.
std::optional<std::vector<std::int64_t>> Repeats(const std::vector<double>& solution,
                                                 std::size_t patterns) {
  std::vector<std::int64_t> repeats;
  for (std::size_t c = 0; c < patterns; ++c) {
    if (!std::isfinite(solution[c]) || solution[c] < -0.5 || solution[c] > 1e15) {
      return std::nullopt;
    }
    repeats.push_back(static_cast<std::int64_t>(std::llround(solution[c])));
  }
  return repeats;
}

double StockCost(const CutInstance& instance, const Pattern& pattern) {
  return static_cast<double>(instance.stocks[pattern.stock].cost);
}

}  // namespace

MipRepeats ImproveByMip(const CutInstance& instance, const std::vector<Pattern>& patterns,
                        const std::vector<std::int64_t>& start, std::int64_t bound,
                        std::int64_t maxNodes, const SolveClock& clock) {
  if (TooLarge(instance.items.size() + LimitRows(instance), patterns.size())) return {};
  SmallMip mip;
  std::vector<double> cost;
  for (const Pattern& pattern : patterns) cost.push_back(StockCost(instance, pattern));
  AddCovering(mip, instance, patterns, std::vector<double>(patterns.size(), COIN_DBL_MAX), cost);
  SmallMip::Search search;
  search.enough = static_cast<double>(bound);
  search.maxNodes = maxNodes;
  const SmallMip::Outcome outcome =
      mip.Solve(std::vector<double>(start.begin(), start.end()), search, clock);
  MipRepeats result;
  result.complete = outcome.complete;
  if (outcome.better) result.better = Repeats(*outcome.better, patterns.size());
  return result;
}

std::optional<std::vector<std::int64_t>> FewerSetupsByMip(const CutInstance& instance,
                                                          const std::vector<Pattern>& patterns,
                                                          const std::vector<std::int64_t>& start,
                                                          const SetupTargets& targets,
                                                          const SolveClock& clock) {
  const std::size_t items = instance.items.size();
  // At least a row per item and per pattern, and two columns per pattern.
  if (TooLarge(items + patterns.size(), 2 * patterns.size())) return std::nullopt;
  // A bar outweighs any count of patterns and surplus items.
  const double barWeight =
      targets.fewerBars
          ? static_cast<double>(kPatternWeight * patterns.size() + kSurplusWeight * items + 1)
          : 0.0;
  // Most repeats worth cutting: past them every piece of some item is surplus.
  std::vector<double> most;
  for (const Pattern& pattern : patterns) {
    std::int64_t useful = targets.bars;
    for (const auto& [item, count] : pattern.counts) {
      useful = std::min(useful, (instance.items[item].demand + count - 1) / count);
    }
    if (const auto& limit = instance.stocks[pattern.stock].limit) {
      useful = std::min(useful, *limit);
    }
    most.push_back(static_cast<double>(std::max<std::int64_t>(useful, 0)));
  }
  SmallMip mip;
  AddCovering(mip, instance, patterns, most, std::vector<double>(patterns.size(), barWeight));
  std::vector<double> startValues(start.begin(), start.end());

  // Used[p] is 1 when pattern p is cut at all.
  for (std::size_t p = 0; p < patterns.size(); ++p) {
    const int used = mip.AddColumn(1.0, kPatternWeight, true);
    mip.AddRow({static_cast<int>(p), used}, {1.0, -most[p]}, -COIN_DBL_MAX, 0.0);
    startValues.push_back(start[p] > 0 ? 1.0 : 0.0);
  }
  // Surplus[i] is 1 when item i is cut beyond its demand.
  for (std::size_t i = 0; i < items; ++i) {
    std::vector<int> columns;
    std::vector<double> counts;
    double cut = 0, startCut = 0;
    for (std::size_t p = 0; p < patterns.size(); ++p) {
      if (patterns[p].counts[i] == 0) continue;
      columns.push_back(static_cast<int>(p));
      counts.push_back(static_cast<double>(patterns[p].counts[i]));
      cut += counts.back() * most[p];
      startCut += counts.back() * static_cast<double>(start[p]);
    }
    const double demand = static_cast<double>(instance.items[i].demand);
    if (cut <= demand) continue;
    columns.push_back(mip.AddColumn(1.0, kSurplusWeight, true));
    counts.push_back(-(cut - demand));
    mip.AddRow(columns, counts, -COIN_DBL_MAX, demand);
    startValues.push_back(startCut > demand ? 1.0 : 0.0);
  }
  std::vector<int> all;
  std::vector<double> costs;
  for (std::size_t p = 0; p < patterns.size(); ++p) {
    all.push_back(static_cast<int>(p));
    costs.push_back(StockCost(instance, patterns[p]));
  }
  mip.AddRow(all, costs, -COIN_DBL_MAX, static_cast<double>(targets.cost));
  mip.AddRow(all, std::vector<double>(all.size(), 1.0), -COIN_DBL_MAX,
             static_cast<double>(targets.bars));

  const double enough = barWeight * static_cast<double>(targets.leastBars) +
                        kPatternWeight * static_cast<double>(targets.leastPatterns);
  SmallMip::Search search;
  search.enough = enough;
  search.maxNodes = targets.maxNodes;
  search.maxIterations = targets.maxIterations;
  search.strongBranching = false;
  const SmallMip::Outcome outcome = mip.Solve(startValues, search, clock);
  if (!outcome.better) return std::nullopt;
  return Repeats(*outcome.better, patterns.size());
}
