/*
 * Places pieces one at a time into open bars, then merges bars of the same stock and the same
 * counts into one pattern with its number of repeats.
 */
#include "cutting_plan/first_fit.h"

#include <map>
#include <utility>

namespace {

struct OpenBar {
  std::size_t stock;
  std::int64_t room;
  PatternCounts counts;
};

// The longest stock kind with a bar left that holds the item.
std::optional<std::size_t> StockFor(const CutInstance& instance, std::size_t item,
                                    const std::vector<std::optional<std::int64_t>>& limits) {
  std::optional<std::size_t> best;
  for (std::size_t s = 0; s < instance.stocks.size(); ++s) {
    if (limits[s] && *limits[s] <= 0) continue;
    if (instance.Capacity(s) < instance.Weight(item)) continue;
    // Strictly longer, so of equal lengths the kind listed first is kept.
    if (!best || instance.stocks[s].length > instance.stocks[*best].length) best = s;
  }
  return best;
}

}  // namespace

std::optional<RepeatedPatterns> FirstFitDecreasing(
    const CutInstance& instance, const std::vector<std::int64_t>& demand,
    const std::vector<std::optional<std::int64_t>>& limitsGiven) {
  std::vector<std::optional<std::int64_t>> limits = limitsGiven;
  std::vector<OpenBar> bars;
  // Items are longest first already.
  for (std::size_t i = 0; i < instance.items.size(); ++i) {
    const std::int64_t weight = instance.Weight(i);
    // The index carries over between pieces of one item: they weigh the same and room only
    // shrinks, so a bar passed over stays too small. The next item may be lighter and starts again
    // from the first bar.
    std::size_t first = 0;  // bars before it have no room for this item
    for (std::int64_t n = 0; n < demand[i]; ++n) {
      while (first < bars.size() && bars[first].room < weight) ++first;
      if (first == bars.size()) {
        const std::optional<std::size_t> stock = StockFor(instance, i, limits);
        // Also the way out when no stock kind has the capacity for the piece, whatever the limits.
        if (!stock) return std::nullopt;
        if (limits[*stock]) --*limits[*stock];
        bars.push_back({*stock, instance.Capacity(*stock), PatternCounts(instance.items.size())});
      }
      bars[first].room -= weight;
      bars[first].counts.Add(i, 1);
    }
  }
  std::map<std::pair<std::size_t, PatternCounts>, std::int64_t> grouped;
  for (OpenBar& bar : bars) ++grouped[{bar.stock, std::move(bar.counts)}];
  bars = {};
  RepeatedPatterns result;
  while (!grouped.empty()) {
    // Keys inside a map are const; taking the node out lets the counts be moved rather than
    // copied.
    auto node = grouped.extract(grouped.begin());
    result.patterns.push_back({node.key().first, std::move(node.key().second)});
    result.repeats.push_back(node.mapped());
  }
  return result;
}
