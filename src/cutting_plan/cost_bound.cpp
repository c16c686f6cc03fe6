#include "cutting_plan/cost_bound.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Past this many cost units the sums are not listed (4 MB of bits).
constexpr std::int64_t kMaxListedCost = std::int64_t{1} << 25;

// Past this many cost units the fewest bars making a total are not listed (8 MB).
constexpr std::int64_t kMaxExactCost = std::int64_t{1} << 20;

// Bits of the totals that bars can make, 0..span.
class ReachableSums {
 public:
  explicit ReachableSums(std::int64_t span) : words_(static_cast<std::size_t>(span / 64 + 1), 0) {
    words_[0] = 1;
  }

  // Up to `bars` more bars of `cost` each: binary splitting keeps it a few shifts per kind.
  void AddBars(std::int64_t cost, std::int64_t bars) {
    for (std::int64_t chunk = 1; bars > 0; chunk *= 2) {
      const std::int64_t take = std::min(chunk, bars);
      ShiftOr(take * cost);
      bars -= take;
    }
  }

  // The least total at or above `from`, or -1.
  std::int64_t FirstFrom(std::int64_t from) const {
    for (std::size_t w = static_cast<std::size_t>(from / 64); w < words_.size(); ++w) {
      std::uint64_t word = words_[w];
      if (w == static_cast<std::size_t>(from / 64)) word &= ~std::uint64_t{0} << (from % 64);
      if (word != 0) return static_cast<std::int64_t>(w) * 64 + __builtin_ctzll(word);
    }
    return -1;
  }

 private:
  // Every total t becomes reachable as t + shift too; from the top down, so each source word is
  // read before it is changed.
  void ShiftOr(std::int64_t shift) {
    const auto whole = static_cast<std::size_t>(shift / 64);
    const int bits = static_cast<int>(shift % 64);
    for (std::size_t w = words_.size(); w-- > whole;) {
      const std::size_t from = w - whole;
      std::uint64_t moved = words_[from] << bits;
      if (bits != 0 && from > 0) moved |= words_[from - 1] >> (64 - bits);
      words_[w] |= moved;
    }
  }

  std::vector<std::uint64_t> words_;
};

}  // namespace

std::int64_t ReachableCostBound(const CutInstance& instance, double lpValue) {
  return ReachableCostFrom(instance, std::max<std::int64_t>(RoundUpCost(lpValue), 0));
}

std::int64_t TotalLengthBound(const CutInstance& instance) {
  __int128 weight = 0;
  for (std::size_t i = 0; i < instance.items.size(); ++i) {
    weight += static_cast<__int128>(instance.Weight(i)) * instance.items[i].demand;
  }
  // Limits left out: the bound of the cheapest stock per unit of room holds all the same.
  std::optional<__int128> least;
  for (std::size_t s = 0; s < instance.stocks.size(); ++s) {
    if (!instance.stocks[s].Available()) continue;
    const __int128 capacity = instance.Capacity(s);
    if (capacity <= 0) continue;
    const __int128 cost = (weight * instance.stocks[s].cost + capacity - 1) / capacity;
    if (!least || cost < *least) least = cost;
  }
  if (!least || *least > INT64_MAX) return 0;
  return ReachableCostFrom(instance, static_cast<std::int64_t>(*least));
}

std::int64_t ReachableCostFrom(const CutInstance& instance, std::int64_t rounded) {
  std::int64_t dearest = 0;
  for (const StockKind& stock : instance.stocks) {
    if (!stock.Available()) continue;
    if (!stock.limit && stock.cost == 1) return rounded;  // every total is reachable
    dearest = std::max(dearest, stock.cost);
  }
  // Taking one bar off the least reachable total at or above `rounded` falls below it, so that
  // total is less than rounded + dearest.
  const std::int64_t span = rounded + dearest - 1;
  if (rounded == 0 || dearest == 0 || span > kMaxListedCost) return rounded;
  ReachableSums sums(span);
  for (const StockKind& stock : instance.stocks) {
    const std::int64_t most = span / stock.cost;
    sums.AddBars(stock.cost, stock.limit ? std::min(*stock.limit, most) : most);
  }
  const std::int64_t least = sums.FirstFrom(rounded);
  return least < 0 ? rounded : least;
}

std::int64_t FewestBarsCosting(const CutInstance& instance, std::int64_t cost) {
  std::vector<const StockKind*> longestFirst;
  for (const StockKind& stock : instance.stocks) longestFirst.push_back(&stock);
  std::sort(longestFirst.begin(), longestFirst.end(),
            [](const StockKind* a, const StockKind* b) { return a->cost > b->cost; });
  std::int64_t bars = 0;
  for (const StockKind* stock : longestFirst) {
    if (cost <= 0) break;
    std::int64_t take = (cost + stock->cost - 1) / stock->cost;
    if (stock->limit) take = std::min(take, std::max<std::int64_t>(*stock->limit, 0));
    bars += take;
    cost -= take * stock->cost;
  }
  return bars;
}

std::int64_t FewestBarsMaking(const CutInstance& instance, std::int64_t cost) {
  const std::int64_t atLeast = FewestBarsCosting(instance, cost);
  if (cost <= 0 || cost > kMaxExactCost) return atLeast;
  // Bars of each kind as 0/1 lots of 1, 2, 4, ... bars; fewest[t] is the fewest bars making t.
  constexpr std::int64_t kNone = INT64_MAX;
  std::vector<std::int64_t> fewest(static_cast<std::size_t>(cost + 1), kNone);
  fewest[0] = 0;
  for (const StockKind& stock : instance.stocks) {
    if (!stock.Available()) continue;
    std::int64_t bars = cost / stock.cost;
    if (stock.limit) bars = std::min(bars, *stock.limit);
    for (std::int64_t lot = 1; bars > 0; lot *= 2) {
      const std::int64_t take = std::min(lot, bars);
      bars -= take;
      const std::int64_t span = take * stock.cost;
      for (std::int64_t t = cost; t >= span; --t) {
        const std::int64_t from = fewest[static_cast<std::size_t>(t - span)];
        if (from != kNone) {
          std::int64_t& to = fewest[static_cast<std::size_t>(t)];
          to = std::min(to, from + take);
        }
      }
    }
  }
  const std::int64_t exact = fewest[static_cast<std::size_t>(cost)];
  return exact == kNone ? atLeast : std::max(exact, atLeast);
}
