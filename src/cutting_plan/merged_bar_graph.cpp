#include "cutting_plan/merged_bar_graph.h"

#include <algorithm>
#include <iterator>
#include <tuple>
#include <unordered_set>

namespace {

constexpr std::uint64_t kHashFactor = 0x9E3779B97F4A7C15ULL;

struct ItemCopies {
  std::vector<std::int64_t> weight;
  std::vector<std::int64_t> copies;  // at most the demand, and at most what one bar holds
};

// For each item, the sorted sums that it and the items after it can fill within the capacity.
class SuffixFills {
 public:
  static std::optional<SuffixFills> List(const ItemCopies& items, std::int64_t capacity,
                                         std::size_t maxSums) {
    const std::size_t n = items.weight.size();
    SuffixFills fills;
    fills.sums_.assign(n + 1, {0});
    std::size_t listed = 0;
    for (std::size_t k = n; k-- > 0;) {
      const std::vector<std::int64_t>& rest = fills.sums_[k + 1];
      std::vector<std::int64_t> current = rest;
      // With t copies: the rest alone, or t - 1 copies and one more.
      for (std::int64_t t = 1; t <= items.copies[k]; ++t) {
        std::vector<std::int64_t> onePiecesMore;
        for (const std::int64_t sum : current) {
          if (sum + items.weight[k] > capacity) break;
          onePiecesMore.push_back(sum + items.weight[k]);
        }
        std::vector<std::int64_t> next;
        std::set_union(rest.begin(), rest.end(), onePiecesMore.begin(), onePiecesMore.end(),
                       std::back_inserter(next));
        listed += next.size();
        if (listed > maxSums) return std::nullopt;
        const bool nothingNew = next.size() == current.size();
        current = std::move(next);
        if (nothingNew) break;
      }
      fills.sums_[k] = std::move(current);
    }
    return fills;
  }

  // The fullest that items from `first` on fill `room`.
  std::int64_t Fullest(std::size_t first, std::int64_t room) const {
    const std::vector<std::int64_t>& sums = sums_[first];
    return *std::prev(std::upper_bound(sums.begin(), sums.end(), room));
  }

 private:
  std::vector<std::vector<std::int64_t>> sums_;  // one more for no item at all: {0}
};

struct State {
  std::size_t item;   // the last cut
  std::int64_t left;  // how many more of it may follow
  std::int64_t room;  // the fullest the rest of the bar can be
  bool operator==(const State& other) const {
    return item == other.item && left == other.left && room == other.room;
  }
};

struct StateHash {
  std::size_t operator()(const State& state) const {
    return (state.item * kHashFactor + static_cast<std::size_t>(state.left)) * kHashFactor +
           static_cast<std::size_t>(state.room);
  }
};

struct ArcHash {
  std::size_t operator()(const BarArc& arc) const {
    return (static_cast<std::size_t>(arc.from) * kHashFactor + static_cast<std::size_t>(arc.to)) *
               kHashFactor +
           static_cast<std::size_t>(arc.item);
  }
};

struct ArcEqual {
  bool operator()(const BarArc& a, const BarArc& b) const {
    return a.from == b.from && a.to == b.to && a.item == b.item;
  }
};

class GraphWalk {
 public:
  GraphWalk(const ItemCopies& items, const SuffixFills& fills, std::int64_t capacity)
      : items_(items), fills_(fills), capacity_(capacity) {}

  bool Run(std::size_t maxArcs) {
    for (std::size_t m = 0; m < items_.weight.size(); ++m) {
      if (items_.copies[m] > 0) Cut(0, m, items_.copies[m] - 1, capacity_);
    }
    while (!pending_.empty()) {
      if (arcs_.size() > maxArcs) return false;
      const State state = pending_.back();
      pending_.pop_back();
      const std::int64_t label = capacity_ - state.room;
      if (state.left > 0) Cut(label, state.item, state.left - 1, state.room);
      for (std::size_t m = state.item + 1; m < items_.weight.size(); ++m) {
        if (items_.copies[m] > 0) Cut(label, m, items_.copies[m] - 1, state.room);
      }
    }
    return arcs_.size() <= maxArcs;
  }

  std::vector<BarArc> TakeArcs() { return std::move(arcs_); }

 private:
  // An arc for one piece of `item` from the node `from`, whose room is `room`, into the state
  // it leads to, with `left` more pieces of the item allowed after it.
  void Cut(std::int64_t from, std::size_t item, std::int64_t left, std::int64_t room) {
    const std::int64_t weight = items_.weight[item];
    if (weight > room) return;
    const State next = After(item, left, room - weight);
    const BarArc arc{from, capacity_ - next.room, static_cast<std::int64_t>(item)};
    if (arcSeen_.insert(arc).second) arcs_.push_back(arc);
    if (stateSeen_.insert(next).second) pending_.push_back(next);
  }

  // The state with `left` more pieces of `item` and any of the items after it allowed in
  // `space`: its room is the fullest they fill it, and pieces the room cannot hold anyway make
  // no difference.
  State After(std::size_t item, std::int64_t left, std::int64_t space) const {
    const std::int64_t weight = items_.weight[item];
    std::int64_t room = 0;
    for (std::int64_t t = 0; t <= left && t * weight <= space && room < space; ++t) {
      room = std::max(room, t * weight + fills_.Fullest(item + 1, space - t * weight));
    }
    return {item, std::min(left, room / weight), room};
  }

  const ItemCopies& items_;
  const SuffixFills& fills_;
  const std::int64_t capacity_;
  std::vector<BarArc> arcs_;
  std::unordered_set<BarArc, ArcHash, ArcEqual> arcSeen_;
  std::unordered_set<State, StateHash> stateSeen_;
  std::vector<State> pending_;
};

}  // namespace

std::optional<std::vector<BarArc>> MergedBarGraph(const CutInstance& instance, std::size_t stock,
                                                  const BarGraphBudget& budget) {
  if (!instance.stocks[stock].Available()) return std::vector<BarArc>{};
  const std::int64_t capacity = instance.Capacity(stock);
  ItemCopies items;
  for (std::size_t i = 0; i < instance.items.size(); ++i) {
    items.weight.push_back(instance.Weight(i));
    items.copies.push_back(std::min(instance.items[i].demand, capacity / items.weight.back()));
  }
  const std::optional<SuffixFills> fills = SuffixFills::List(items, capacity, budget.sums);
  if (!fills) return std::nullopt;
  GraphWalk walk(items, *fills, capacity);
  if (!walk.Run(budget.arcs)) return std::nullopt;
  std::vector<BarArc> arcs = walk.TakeArcs();
  std::sort(arcs.begin(), arcs.end(), [](const BarArc& a, const BarArc& b) {
    return std::tie(a.item, a.from, a.to) < std::tie(b.item, b.from, b.to);
  });
  return arcs;
}
