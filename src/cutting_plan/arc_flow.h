#pragma once

#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

#include "cutting_plan/column_generation.h"
#include "cutting_plan/cut_instance.h"

// The arc-flow model of a job (Valério de Carvalho): for each stock kind a graph whose nodes
// are the lengths that pieces, longest first, can fill from the start of a bar, and whose arcs
// are one piece each, or the end of the bar. A bar is a path; a plan is a flow. Its LP bound is
// the column generation's; branch-and-price searches it (branch_and_price.h), which proves a
// plan optimal where rounding the LP fails. The graph grows with the sums pieces can make, not with
// the stock length in units, and nodes are merged (Brandão and Pedroso) by the room their fullest
// way to the bar's end leaves, the graph built merged (merged_bar_graph.h) and kept unmerged
// where that saves little; one still too large for its budget is not built.
class ArcFlowModel {
 public:
  // Nothing when the graph would have more than `maxArcs` arcs once its nodes are merged.
  static std::optional<ArcFlowModel> Build(const CutInstance& instance, std::size_t maxArcs);

  // Keeps only the arcs on some bar whose reduced cost under `duals` is at most `gap`: a plan
  // costing at most duals.value + gap uses no other (each bar of it adds its reduced cost to
  // duals.value).
  void KeepArcsWithin(const PatternDuals& duals, double gap);

  enum class Aim {
    LeastCost,  // the least total stock cost
    FewestBars  // the fewest bars among plans costing at most `costLimit`
  };
  struct Result {
    std::optional<RepeatedPatterns> better;  // better than `start` by a whole unit
    bool complete = false;                   // nothing is better than the best plan
    std::int64_t bound = 0;                  // no plan (of the aim) scores less
  };
  // What a plan scores under the aim: its cost, or its bars.
  static std::int64_t Score(const CutInstance& instance, Aim aim, const RepeatedPatterns& plan);

  std::size_t ArcCount() const { return arcs_.size(); }

  // The graph, for a search of its own. Nodes are numbered by position within each stock kind,
  // the end of its bar last, so every arc leads to a higher number.
  struct GraphArc {
    std::size_t stock;
    std::size_t from;
    std::size_t to;
    std::int64_t item;  // -1 for the end of the bar
  };
  std::vector<GraphArc> Graph() const;
  std::size_t NodeCount() const { return nodeCount_; }
  std::size_t StartNode(std::size_t stock) const { return Node(stock, 0); }
  std::size_t EndNode(std::size_t stock) const { return Node(stock, kEnd); }
  // The bars of a whole flow (one value per arc).
  RepeatedPatterns Decompose(const std::vector<double>& arcFlows) const;
  // Each pattern's pieces, longest first, as arcs of the graph; nothing for a pattern whose
  // path has been pruned.
  std::vector<std::optional<std::vector<std::size_t>>> PathsOf(
      const std::vector<Pattern>& patterns) const;

 private:
  struct Arc {
    std::size_t stock;
    std::int64_t from;  // a node's label: its position on the bar until nodes are merged
    std::int64_t to;    // kEnd for the end of the bar
    std::int64_t item;  // -1 for the end of the bar
    auto Key() const { return std::make_tuple(stock, from, to, item); }
  };
  static constexpr std::int64_t kEnd = -1;

  explicit ArcFlowModel(const CutInstance& instance) : instance_(&instance) {}
  // One stock kind's graph, with a node at each position pieces can reach, or merged.
  bool AddStock(std::size_t stock, std::size_t maxArcs);
  bool AddMergedStock(std::size_t stock, std::size_t maxArcs);
  // The arcs to the end of the bar, one from each node at `positions`, and the nodes indexed.
  bool AddBarEnds(std::size_t stock, std::vector<std::int64_t> positions, std::size_t maxArcs);
  std::size_t Node(std::size_t stock, std::int64_t position) const;
  void IndexNodes();
  void MergeNodes();
  struct ArcHash {
    std::size_t operator()(const Arc& arc) const;
  };
  struct ArcEqual {
    bool operator()(const Arc& a, const Arc& b) const { return a.Key() == b.Key(); }
  };
  // The nodes each arc leaves and enters, looked up once for a pass over the graph.
  struct ArcEnds {
    std::size_t from;
    std::size_t to;
  };
  std::vector<ArcEnds> EndsOfArcs() const;
  // Per node, the arcs leaving it, in the graph's order.
  std::vector<std::vector<std::size_t>> ArcsOutOf(const std::vector<ArcEnds>& ends) const;
  // Arcs by the node they leave: labels only grow along arcs, so this is a topological order.
  static std::vector<std::size_t> ArcsInOrder(const std::vector<ArcEnds>& ends);
  // The most a way from each node to the end of its bar is worth, arcs worth `worth`; `none`
  // where no way leads.
  template <typename Value, typename Worth>
  std::vector<Value> BestToEnd(const std::vector<ArcEnds>& ends,
                               const std::vector<std::size_t>& order, Worth worth,
                               Value none) const;
  // The arcs from `start` whose items are `steps` in turn (-1 the end of the bar).
  std::optional<std::vector<std::size_t>> PathAlong(
      const std::vector<std::int64_t>& steps, std::size_t start, const std::vector<ArcEnds>& ends,
      const std::vector<std::vector<std::size_t>>& out) const;

  const CutInstance* instance_;
  std::vector<Arc> arcs_;
  std::vector<std::vector<std::int64_t>> positions_;  // node labels per stock kind, sorted
  std::vector<std::size_t> firstNode_;                // per stock kind, in the flow rows
  std::size_t nodeCount_ = 0;
};
