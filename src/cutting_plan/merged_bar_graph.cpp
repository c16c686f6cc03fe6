#include "cutting_plan/merged_bar_graph.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <tuple>

namespace {

struct ItemCopies {
  std::vector<std::int64_t> weight;
  std::vector<std::int64_t> copies;  // at most the demand, and at most what one bar holds
};

// For each item, the sorted sums that it and the items after it can fill within the capacity.
class SuffixFills {
 public:
  // Each sum listed takes a step of `steps`.
  static std::optional<SuffixFills> List(const ItemCopies& items, std::int64_t capacity,
                                         std::size_t& steps) {
    const std::size_t n = items.weight.size();
    SuffixFills fills;
    fills.sums_.assign(n + 1, {0});
    for (std::size_t k = n; k-- > 0;) {
      const std::vector<std::int64_t>& rest = fills.sums_[k + 1];
      std::vector<std::int64_t> current = rest;
      // With t copies: the rest alone, or t - 1 copies and one more.
      for (std::int64_t t = 1; t <= items.copies[k]; ++t) {
        std::vector<std::int64_t> onePieceMore;
        for (const std::int64_t sum : current) {
          if (sum + items.weight[k] > capacity) break;
          onePieceMore.push_back(sum + items.weight[k]);
        }
        std::vector<std::int64_t> next;
        std::set_union(rest.begin(), rest.end(), onePieceMore.begin(), onePieceMore.end(),
                       std::back_inserter(next));
        if (next.size() > steps) return std::nullopt;
        steps -= next.size();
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

// What may follow at a node: pieces of `item`, at most `left` more, and any of the items after
// it. Of the ways into a node the one of the least item allows the most, and each way lets the
// rest of the bar be as full (that is what merged them), so it stands for them all.
struct Allowed {
  std::size_t item;
  std::int64_t left;
};

class GraphWalk {
 public:
  // Each sum looked up takes a step of `steps`.
  GraphWalk(const ItemCopies& items, const SuffixFills& fills, std::int64_t capacity,
            std::size_t steps)
      : items_(items), fills_(fills), capacity_(capacity), steps_(steps) {}

  bool Run(std::size_t maxArcs) {
    for (std::size_t m = 0; m < items_.weight.size(); ++m) Cut(0, m, capacity_);
    // Every arc leads to less room: a node is complete once every fuller one has gone.
    while (!pending_.empty() && arcs_.size() <= maxArcs && !outOfSteps_) {
      const auto [room, allowed] = *pending_.begin();
      pending_.erase(pending_.begin());
      const std::int64_t label = capacity_ - room;
      // One more piece of the item the node allows more of, or the first of a later one.
      if (allowed.left > 0) AddArc(label, {allowed.item, allowed.left - 1}, room);
      for (std::size_t m = allowed.item + 1; m < items_.weight.size(); ++m) Cut(label, m, room);
    }
    return pending_.empty() && arcs_.size() <= maxArcs && !outOfSteps_;
  }

  std::vector<BarArc> TakeArcs() { return std::move(arcs_); }

 private:
  // The first piece of `item` from the node `from`, whose room is `room`.
  void Cut(std::int64_t from, std::size_t item, std::int64_t room) {
    if (items_.copies[item] > 0) AddArc(from, {item, items_.copies[item] - 1}, room);
  }

  // An arc for one piece of `after.item` into the node it leads to, which then allows `after`.
  void AddArc(std::int64_t from, const Allowed& after, std::int64_t room) {
    const std::int64_t weight = items_.weight[after.item];
    if (weight > room) return;
    const std::int64_t space = room - weight;
    const std::int64_t next = Fullest(after, space);
    arcs_.push_back({from, capacity_ - next, static_cast<std::int64_t>(after.item)});
    // Pieces the room cannot hold anyway make no difference.
    const Allowed kept{after.item, std::min(after.left, next / weight)};
    const auto [it, added] = pending_.emplace(next, kept);
    Allowed& known = it->second;
    if (added || kept.item > known.item) return;
    if (kept.item < known.item) {
      known = kept;
    } else {
      known.left = std::max(known.left, kept.left);
    }
  }

  // The fullest that what `allowed` allows fills `space`.
  std::int64_t Fullest(const Allowed& allowed, std::int64_t space) {
    const std::int64_t weight = items_.weight[allowed.item];
    std::int64_t fullest = 0;
    for (std::int64_t t = 0; t <= allowed.left && t * weight <= space && fullest < space; ++t) {
      if (steps_ == 0) {
        outOfSteps_ = true;
        return space;
      }
      --steps_;
      fullest =
          std::max(fullest, t * weight + fills_.Fullest(allowed.item + 1, space - t * weight));
    }
    return fullest;
  }

  const ItemCopies& items_;
  const SuffixFills& fills_;
  const std::int64_t capacity_;
  std::size_t steps_;
  bool outOfSteps_ = false;
  std::vector<BarArc> arcs_;
  std::map<std::int64_t, Allowed, std::greater<>> pending_;  // nodes by room, the fullest first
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
  std::size_t steps = budget.steps;
  const std::optional<SuffixFills> fills = SuffixFills::List(items, capacity, steps);
  if (!fills) return std::nullopt;
  GraphWalk walk(items, *fills, capacity, steps);
  if (!walk.Run(budget.arcs)) return std::nullopt;
  std::vector<BarArc> arcs = walk.TakeArcs();
  std::sort(arcs.begin(), arcs.end(), [](const BarArc& a, const BarArc& b) {
    return std::tie(a.item, a.from, a.to) < std::tie(b.item, b.from, b.to);
  });
  return arcs;
}
