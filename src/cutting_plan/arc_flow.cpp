#include "cutting_plan/arc_flow.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <unordered_set>

#include "cutting_plan/merged_bar_graph.h"

namespace {

// The duals are feasible only to the LP's tolerance: an arc this close to the gap stays.
constexpr double kReducedCostSlack = 1e-6;
// Nodes are merged when that leaves at most half the arcs.
constexpr std::size_t kMergeSaving = 2;
// Sums of pieces listed or looked up to build a merged graph of a stock kind: at most 160 MB
// held, and a fraction of a second. The graphs within the arc budget take under half of it.
constexpr std::size_t kMaxGraphSteps = 20'000'000;

}  // namespace

std::optional<ArcFlowModel> ArcFlowModel::Build(const CutInstance& instance, std::size_t maxArcs) {
  ArcFlowModel merged(instance);
  for (std::size_t s = 0; s < instance.stocks.size(); ++s) {
    if (!merged.AddMergedStock(s, maxArcs)) return std::nullopt;
  }
  // Where merging saves less than half the arcs, the positions themselves stay the labels: it
  // would only reorder the search, and on Hard28 (BPP781) for the worse.
  ArcFlowModel positions(instance);
  const std::size_t unmergedBudget = merged.arcs_.size() * kMergeSaving - 1;
  for (std::size_t s = 0; s < instance.stocks.size(); ++s) {
    if (!positions.AddStock(s, unmergedBudget)) return merged;
  }
  return positions;
}

bool ArcFlowModel::AddMergedStock(std::size_t stock, std::size_t maxArcs) {
  const std::size_t arcsLeft = maxArcs - std::min(maxArcs, arcs_.size());
  const std::optional<std::vector<BarArc>> arcs =
      MergedBarGraph(*instance_, stock, {arcsLeft, kMaxGraphSteps});
  if (!arcs) return false;
  std::vector<std::int64_t> positions{0};
  for (const BarArc& arc : *arcs) {
    arcs_.push_back({stock, arc.from, arc.to, arc.item});
    positions.push_back(arc.to);
  }
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  return AddBarEnds(stock, std::move(positions), maxArcs);
}

bool ArcFlowModel::AddBarEnds(std::size_t stock, std::vector<std::int64_t> positions,
                              std::size_t maxArcs) {
  if (arcs_.size() + positions.size() > maxArcs) return false;
  firstNode_.push_back(nodeCount_);
  for (const std::int64_t p : positions) arcs_.push_back({stock, p, kEnd, -1});
  nodeCount_ += positions.size() + 1;  // and the end of the bar
  positions_.push_back(std::move(positions));
  return true;
}

std::size_t ArcFlowModel::ArcHash::operator()(const Arc& arc) const {
  std::size_t hash = arc.stock;
  for (const std::int64_t part : {arc.from, arc.to, arc.item}) {
    hash = hash * 0x9E3779B97F4A7C15ULL + static_cast<std::size_t>(part);
  }
  return hash ^ (hash >> 29);
}

std::vector<ArcFlowModel::ArcEnds> ArcFlowModel::EndsOfArcs() const {
  std::vector<ArcEnds> ends;
  ends.reserve(arcs_.size());
  for (const Arc& arc : arcs_) ends.push_back({Node(arc.stock, arc.from), Node(arc.stock, arc.to)});
  return ends;
}

std::vector<std::vector<std::size_t>> ArcFlowModel::ArcsOutOf(
    const std::vector<ArcEnds>& ends) const {
  std::vector<std::vector<std::size_t>> out(nodeCount_);
  for (std::size_t a = 0; a < ends.size(); ++a) out[ends[a].from].push_back(a);
  return out;
}

std::vector<std::size_t> ArcFlowModel::ArcsInOrder(const std::vector<ArcEnds>& ends) {
  std::vector<std::size_t> order(ends.size());
  for (std::size_t a = 0; a < order.size(); ++a) order[a] = a;
  // Nodes are numbered by stock kind, then label.
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return ends[a].from < ends[b].from; });
  return order;
}

template <typename Value, typename Worth>
std::vector<Value> ArcFlowModel::BestToEnd(const std::vector<ArcEnds>& ends,
                                           const std::vector<std::size_t>& order, Worth worth,
                                           Value none) const {
  std::vector<Value> best(nodeCount_, none);
  for (std::size_t s = 0; s < positions_.size(); ++s) best[Node(s, kEnd)] = 0;
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const Value onward = best[ends[*it].to];
    Value& from = best[ends[*it].from];
    if (onward > none) from = std::max(from, onward + worth(arcs_[*it]));
  }
  return best;
}

// Each node is relabelled by the room its fullest way to the end of the bar leaves, and nodes
// of equal label become one. An arc still spans at least its piece, so every path still fits
// on the bar; the graph keeps every bar it had, and with many lengths loses most of its nodes.
void ArcFlowModel::MergeNodes() {
  constexpr std::int64_t kNoWay = -1;
  const std::vector<ArcEnds> ends = EndsOfArcs();
  const std::vector<std::int64_t> toEnd = BestToEnd(
      ends, ArcsInOrder(ends),
      [&](const Arc& arc) { return arc.item < 0 ? std::int64_t{0} : instance_->Weight(arc.item); },
      kNoWay);
  // The start keeps 0, below every other label: each lies at least one piece from it.
  auto relabel = [&](std::size_t stock, std::int64_t label,
                     std::size_t node) -> std::optional<std::int64_t> {
    if (label == kEnd || label == 0) return label;
    const std::int64_t room = toEnd[node];
    if (room == kNoWay) return std::nullopt;
    return instance_->Capacity(stock) - room;
  };
  // Arcs keep their order, the first of those merged standing for them all.
  std::vector<Arc> merged;
  std::unordered_set<Arc, ArcHash, ArcEqual> seen(arcs_.size());
  // A merge that saves little would only reorder the search: the graph stays as it is.
  auto savesEnough = [&] { return merged.size() * kMergeSaving <= arcs_.size(); };
  for (std::size_t a = 0; a < arcs_.size() && savesEnough(); ++a) {
    const Arc& arc = arcs_[a];
    const auto from = relabel(arc.stock, arc.from, ends[a].from);
    const auto to = relabel(arc.stock, arc.to, ends[a].to);
    if (!from || !to) continue;
    const Arc kept{arc.stock, *from, *to, arc.item};
    if (seen.insert(kept).second) merged.push_back(kept);
  }
  if (!savesEnough()) return;
  arcs_ = std::move(merged);
  IndexNodes();
}

bool ArcFlowModel::AddStock(std::size_t stock, std::size_t maxArcs) {
  std::vector<std::int64_t> positions{0};
  const std::int64_t capacity = instance_->Capacity(stock);
  if (instance_->stocks[stock].Available()) {
    // Items are longest first: an item's arcs start where longer ones can end, and go on in a
    // row of at most its demand, so every piece order of a pattern, longest first, is a path.
    for (std::size_t i = 0; i < instance_->items.size(); ++i) {
      const std::int64_t weight = instance_->Weight(i);
      const std::int64_t copies = std::min(instance_->items[i].demand, capacity / weight);
      // The k-th piece in a row starts k pieces after a position: a sorted run per k, merged.
      std::vector<std::int64_t> from;
      for (std::int64_t k = 0; k < copies; ++k) {
        const std::size_t runStart = from.size();
        for (const std::int64_t start : positions) {
          if (start + (k + 1) * weight > capacity) break;
          from.push_back(start + k * weight);
        }
        if (arcs_.size() + from.size() > maxArcs) return false;
        std::inplace_merge(from.begin(), from.begin() + static_cast<std::ptrdiff_t>(runStart),
                           from.end());
      }
      from.erase(std::unique(from.begin(), from.end()), from.end());
      std::vector<std::int64_t> reached;
      for (const std::int64_t f : from) {
        arcs_.push_back({stock, f, f + weight, static_cast<std::int64_t>(i)});
        reached.push_back(f + weight);
      }
      std::vector<std::int64_t> merged;
      std::set_union(positions.begin(), positions.end(), reached.begin(), reached.end(),
                     std::back_inserter(merged));
      positions = std::move(merged);
    }
  }
  return AddBarEnds(stock, std::move(positions), maxArcs);
}

void ArcFlowModel::IndexNodes() {
  positions_.assign(instance_->stocks.size(), {0});
  for (const Arc& arc : arcs_) {
    positions_[arc.stock].push_back(arc.from);
    if (arc.to != kEnd) positions_[arc.stock].push_back(arc.to);
  }
  firstNode_.clear();
  nodeCount_ = 0;
  for (std::vector<std::int64_t>& positions : positions_) {
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    firstNode_.push_back(nodeCount_);
    nodeCount_ += positions.size() + 1;
  }
}

void ArcFlowModel::KeepArcsWithin(const PatternDuals& duals, double gap) {
  // The most a path from the start of a bar to each node is worth, and from each node to the
  // end: one pass each way in order of position.
  constexpr double kNone = -1e300;
  const std::vector<ArcEnds> ends = EndsOfArcs();
  const std::vector<std::size_t> order = ArcsInOrder(ends);
  auto worth = [&](const Arc& arc) { return arc.item < 0 ? 0.0 : duals.items[arc.item]; };
  std::vector<double> toNode(nodeCount_, kNone);
  for (std::size_t s = 0; s < positions_.size(); ++s) toNode[Node(s, 0)] = 0;
  for (std::size_t a : order) {
    const double reached = toNode[ends[a].from];
    double& to = toNode[ends[a].to];
    if (reached > kNone) to = std::max(to, reached + worth(arcs_[a]));
  }
  const std::vector<double> fromNode = BestToEnd(ends, order, worth, kNone);
  std::vector<Arc> kept;
  for (std::size_t a = 0; a < arcs_.size(); ++a) {
    const Arc& arc = arcs_[a];
    const double before = toNode[ends[a].from];
    const double after = fromNode[ends[a].to];
    if (before <= kNone || after <= kNone) continue;
    const double cost = duals.objective[arc.stock];
    const double reducedCost = cost - duals.stocks[arc.stock] - (before + worth(arc) + after);
    if (reducedCost <= gap + kReducedCostSlack * std::max(1.0, cost)) kept.push_back(arc);
  }
  arcs_ = std::move(kept);
  IndexNodes();
  // Pruned arcs shorten the fullest ways to the end: more nodes merge.
  MergeNodes();
}

std::size_t ArcFlowModel::Node(std::size_t stock, std::int64_t position) const {
  const std::vector<std::int64_t>& positions = positions_[stock];
  if (position == kEnd) return firstNode_[stock] + positions.size();
  return firstNode_[stock] +
         static_cast<std::size_t>(std::lower_bound(positions.begin(), positions.end(), position) -
                                  positions.begin());
}

std::vector<std::optional<std::vector<std::size_t>>> ArcFlowModel::PathsOf(
    const std::vector<Pattern>& patterns) const {
  const std::vector<ArcEnds> ends = EndsOfArcs();
  const std::vector<std::vector<std::size_t>> out = ArcsOutOf(ends);
  std::vector<std::optional<std::vector<std::size_t>>> paths;
  for (const Pattern& pattern : patterns) {
    std::vector<std::int64_t> steps;  // items, longest first, then the end of the bar
    for (const auto& [item, count] : pattern.counts) {
      steps.insert(steps.end(), static_cast<std::size_t>(count), static_cast<std::int64_t>(item));
    }
    steps.push_back(-1);
    paths.push_back(PathAlong(steps, Node(pattern.stock, 0), ends, out));
  }
  return paths;
}

std::optional<std::vector<std::size_t>> ArcFlowModel::PathAlong(
    const std::vector<std::int64_t>& steps, std::size_t start, const std::vector<ArcEnds>& ends,
    const std::vector<std::vector<std::size_t>>& out) const {
  // Depth first: a merged node may have several arcs of one item. A node from which the rest
  // of the steps failed once fails again, so none is tried twice at a step.
  std::vector<std::size_t> path;
  std::vector<std::size_t> tried(steps.size(), 0);  // per step, arcs of its node tried
  std::set<std::pair<std::size_t, std::size_t>> failed;
  std::size_t node = start;
  while (path.size() < steps.size()) {
    const std::size_t step = path.size();
    const std::vector<std::size_t>& arcs = out[node];
    std::size_t& next = tried[step];
    while (next < arcs.size() && (arcs_[arcs[next]].item != steps[step] ||
                                  failed.count({ends[arcs[next]].to, step + 1}))) {
      ++next;
    }
    if (next < arcs.size()) {
      path.push_back(arcs[next++]);
      node = ends[path.back()].to;
      if (path.size() < steps.size()) tried[path.size()] = 0;
      continue;
    }
    if (path.empty()) return std::nullopt;
    failed.insert({node, step});
    path.pop_back();
    node = path.empty() ? start : ends[path.back()].to;
  }
  return path;
}

std::vector<ArcFlowModel::GraphArc> ArcFlowModel::Graph() const {
  std::vector<GraphArc> graph;
  for (const Arc& arc : arcs_) {
    graph.push_back({arc.stock, Node(arc.stock, arc.from), Node(arc.stock, arc.to), arc.item});
  }
  return graph;
}

RepeatedPatterns ArcFlowModel::Decompose(const std::vector<double>& arcFlows) const {
  std::vector<std::int64_t> flow(arcs_.size());
  for (std::size_t a = 0; a < arcs_.size(); ++a) flow[a] = std::llround(arcFlows[a]);
  const std::vector<ArcEnds> ends = EndsOfArcs();
  const std::vector<std::vector<std::size_t>> out = ArcsOutOf(ends);
  std::map<std::pair<std::size_t, PatternCounts>, std::int64_t> bars;
  for (std::size_t s = 0; s < instance_->stocks.size(); ++s) {
    for (;;) {
      // Follow arcs with flow left from the start to the end of a bar; the least flow on the
      // way is how many bars are cut that way.
      std::vector<std::size_t> path;
      std::size_t node = Node(s, 0);
      while (node != Node(s, kEnd)) {
        const auto next = std::find_if(out[node].begin(), out[node].end(),
                                       [&](std::size_t a) { return flow[a] > 0; });
        if (next == out[node].end()) break;
        path.push_back(*next);
        node = ends[*next].to;
      }
      if (path.empty() || node != Node(s, kEnd)) break;
      std::int64_t times = INT64_MAX;
      for (std::size_t a : path) times = std::min(times, flow[a]);
      PatternCounts counts(instance_->items.size());
      for (std::size_t a : path) {
        flow[a] -= times;
        if (arcs_[a].item >= 0) counts.Add(static_cast<std::size_t>(arcs_[a].item), 1);
      }
      bars[{s, std::move(counts)}] += times;
    }
  }
  RepeatedPatterns plan;
  for (auto& [key, times] : bars) {
    plan.patterns.push_back({key.first, key.second});
    plan.repeats.push_back(times);
  }
  return plan;
}

std::int64_t ArcFlowModel::Score(const CutInstance& instance, Aim aim,
                                 const RepeatedPatterns& plan) {
  if (aim == Aim::LeastCost) return PlanCost(instance, plan.patterns, plan.repeats);
  std::int64_t bars = 0;
  for (std::int64_t repeat : plan.repeats) bars += repeat;
  return bars;
}
