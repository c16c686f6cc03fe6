#include "cutting_plan/branch_and_price.h"

#include <ClpSimplex.hpp>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "cutting_plan/first_fit.h"

namespace {

using Aim = ArcFlowModel::Aim;
using GraphArc = ArcFlowModel::GraphArc;

constexpr double kWhole = 1e-6;
// CLP deems a column priced out within its dual tolerance (1e-7); one barely below that would
// join again and again.
constexpr double kReducedCostTolerance = 1e-6;
// An artificial unit costs more than any real plan could pay for it.
constexpr double kArtificialCostFactor = 1e5;
// Column generation at a node converges in far fewer rounds; this bounds a pathological case.
constexpr int kMaxRoundsPerNode = 2'000;
// Paths priced out per stock kind and round: the best one into each of the best bar ends.
constexpr std::size_t kPathsPerRound = 8;
constexpr double kNone = -1e300;

// A bound rounded up to a whole score; none is known below the range.
std::int64_t RoundUp(double bound) { return bound <= kNone ? INT64_MIN : RoundUpCost(bound); }

bool Whole(double value) { return std::abs(value - std::round(value)) <= kWhole; }

struct Path {
  std::size_t stock = 0;
  std::vector<std::size_t> arcs;
  PatternCounts counts;
};

constexpr std::size_t kNoStock = SIZE_MAX;

// One branching decision: on the flow of an arc, or on the bars of one stock kind.
struct Branch {
  std::size_t arc = 0;
  std::size_t stock = kNoStock;  // the stock kind, for a branch on its bars
  bool atLeast = false;          // at least `flow`, or at most
  double flow = 0;
  int row = -1;
  int artificial = -1;  // keeps the row feasible while columns are missing
};

class PathSearch {
 public:
  PathSearch(const ArcFlowModel& model, const CutInstance& instance, Aim aim,
             std::int64_t costLimit, const SolveClock& clock)
      : model_(model),
        instance_(instance),
        aim_(aim),
        costLimit_(costLimit),
        clock_(clock),
        arcs_(model.Graph()),
        lp_(std::make_unique<ClpSimplex>()) {
    for (std::size_t a = 0; a < arcs_.size(); ++a) arcOrder_.push_back(a);
    std::stable_sort(arcOrder_.begin(), arcOrder_.end(),
                     [&](std::size_t a, std::size_t b) { return arcs_[a].from < arcs_[b].from; });
    barred_.assign(arcs_.size(), 0);
    stockBarred_.assign(instance.stocks.size(), 0);
    pathsThrough_.resize(arcs_.size());
    for (std::size_t st = 0; st < instance.stocks.size(); ++st) {
      endNode_.push_back(model.EndNode(st));
    }
    BuildMaster();
  }

  ArcFlowModel::Result Run(const std::vector<Pattern>& seeds, const RepeatedPatterns& start,
                           std::int64_t enough, const BranchBudget& budget) {
    enough_ = enough;
    budget_ = budget;
    bestScore_ = Score(start);
    std::vector<Pattern> canonical = start.patterns;
    canonical.insert(canonical.end(), seeds.begin(), seeds.end());
    AddCanonicalPaths(std::move(canonical));
    Explore();
    ArcFlowModel::Result result;
    result.better = std::move(best_);
    result.complete = !cutShort_ && !foundEnough_;
    result.bound = result.complete ? bestScore_ : std::max<std::int64_t>(rootBound_, 0);
    return result;
  }

 private:
  double Objective(std::size_t stock) const {
    return aim_ == Aim::LeastCost ? static_cast<double>(instance_.stocks[stock].cost) : 1.0;
  }
  std::int64_t Target() const { return bestScore_ - 1; }

  std::int64_t Score(const RepeatedPatterns& plan) const {
    return ArcFlowModel::Score(instance_, aim_, plan);
  }

  void BuildMaster() {
    lp_->setLogLevel(0);
    lp_->setOptimizationDirection(1);
    // Small whole coefficients: scaling would only cost time at every solve.
    lp_->scaling(0);
    const std::size_t items = instance_.items.size();
    int rows = static_cast<int>(items);
    for (const StockKind& stock : instance_.stocks) limitRow_.push_back(stock.limit ? rows++ : -1);
    if (aim_ == Aim::FewestBars) costRow_ = rows++;
    lp_->resize(rows, 0);
    // Pieces beyond the demand can always be left uncut, so each item is met exactly, as in
    // the arc-flow model.
    for (std::size_t i = 0; i < items; ++i) {
      const auto demand = static_cast<double>(instance_.items[i].demand);
      lp_->setRowBounds(static_cast<int>(i), demand, demand);
    }
    for (std::size_t s = 0; s < instance_.stocks.size(); ++s) {
      if (limitRow_[s] >= 0) {
        lp_->setRowBounds(limitRow_[s], -COIN_DBL_MAX,
                          static_cast<double>(*instance_.stocks[s].limit));
      }
    }
    if (costRow_ >= 0) lp_->setRowBounds(costRow_, -COIN_DBL_MAX, static_cast<double>(costLimit_));
    double maxObjective = 1;
    for (std::size_t s = 0; s < instance_.stocks.size(); ++s) {
      maxObjective = std::max(maxObjective, Objective(s));
    }
    artificialCost_ = kArtificialCostFactor * maxObjective;
    for (std::size_t i = 0; i < items; ++i) AddArtificial(static_cast<int>(i));
  }

  int AddArtificial(int row, double sign = 1.0) {
    lp_->addColumn(1, &row, &sign, 0.0, COIN_DBL_MAX, artificialCost_);
    columnPath_.push_back(-1);
    return lp_->numberColumns() - 1;
  }

  // Each pattern, its counts capped at the demand, as the path of its pieces longest first.
  void AddCanonicalPaths(std::vector<Pattern> patterns) {
    for (Pattern& pattern : patterns) {
      PatternCounts capped(pattern.counts.size());
      for (const auto& [item, count] : pattern.counts) {
        capped.Set(item, std::min(count, instance_.items[item].demand));
      }
      pattern.counts = std::move(capped);
    }
    const auto arcs = model_.PathsOf(patterns);
    for (std::size_t p = 0; p < patterns.size(); ++p) {
      if (!arcs[p] || !known_.insert(*arcs[p]).second) continue;
      AddPath({patterns[p].stock, *arcs[p], std::move(patterns[p].counts)});
    }
  }

  void AddPath(Path path) {
    std::vector<int> rows;
    std::vector<double> elements;
    for (const auto& [item, count] : path.counts) {
      rows.push_back(static_cast<int>(item));
      elements.push_back(static_cast<double>(count));
    }
    if (limitRow_[path.stock] >= 0) {
      rows.push_back(limitRow_[path.stock]);
      elements.push_back(1.0);
    }
    if (costRow_ >= 0) {
      rows.push_back(costRow_);
      elements.push_back(static_cast<double>(instance_.stocks[path.stock].cost));
    }
    for (const Branch& branch : branches_) {
      if (Contains(branch, path)) {
        rows.push_back(branch.row);
        elements.push_back(1.0);
      }
    }
    lp_->addColumn(static_cast<int>(rows.size()), rows.data(), elements.data(), 0.0, COIN_DBL_MAX,
                   Objective(path.stock));
    const std::size_t index = paths_.size();
    columnPath_.push_back(static_cast<int>(index));
    pathColumn_.push_back(lp_->numberColumns() - 1);
    for (std::size_t a : path.arcs) pathsThrough_[a].push_back(index);
    paths_.push_back(std::move(path));
  }

  static bool Contains(const Branch& branch, const Path& path) {
    if (branch.stock != kNoStock) return path.stock == branch.stock;
    return std::count(path.arcs.begin(), path.arcs.end(), branch.arc) > 0;
  }

  // Counted against the budget, and on the solve's own count of its work.
  void Spend(std::int64_t units) {
    work_ += units;
    clock_.Spend(units);
  }

  void SolveLp() {
    if (changed_ || !factorized_) {
      lp_->primal(0, 0);
    } else {
      lp_->primal(0, 1 | 2);
    }
    // Each pivot and each solve's set-up pass over the columns.
    Spend(static_cast<std::int64_t>(lp_->numberIterations() + 1) * lp_->numberColumns());
    changed_ = false;
    factorized_ = lp_->status() == 0;
  }

  std::vector<double> RowDuals() const {
    const double* duals = lp_->dualRowSolution();
    std::vector<double> prices(duals, duals + lp_->numberRows());
    // Item rows are equalities; limits, the cost and at-most branches are rows of at most,
    // with duals <= 0, at-least branches rows of at least, with duals >= 0. A dual of the wrong
    // sign is rounding noise, and with it the bound would not hold.
    for (std::size_t row = instance_.items.size(); row < prices.size(); ++row) {
      prices[row] = std::min(prices[row], 0.0);
    }
    for (const Branch& branch : branches_) {
      if (branch.atLeast) prices[branch.row] = std::max(duals[branch.row], 0.0);
    }
    return prices;
  }

  double RowRight(int row) const {
    const double lower = lp_->getRowLower()[row];
    const double upper = lp_->getRowUpper()[row];
    return lower > -COIN_DBL_MAX ? lower : upper;
  }

  struct Pricing {
    bool added = false;
    double bound = kNone;  // Farley's bound at these prices
  };

  // The best paths at the prices join when they improve the LP. Scaled by the best ratio of a
  // path's worth to its cost, the prices are feasible, which bounds the node from below.
  Pricing Price(const std::vector<double>& prices) {
    std::vector<double> weight(arcs_.size());
    for (std::size_t a = 0; a < arcs_.size(); ++a) {
      weight[a] = arcs_[a].item < 0 ? 0.0 : prices[static_cast<std::size_t>(arcs_[a].item)];
    }
    for (const Branch& branch : branches_) {
      if (branch.stock == kNoStock) weight[branch.arc] += prices[branch.row];
    }
    std::vector<double> best(model_.NodeCount(), kNone);
    std::vector<std::size_t> into(model_.NodeCount(), arcs_.size());
    for (std::size_t s = 0; s < instance_.stocks.size(); ++s) {
      if (instance_.stocks[s].Available() && stockBarred_[s] == 0) best[model_.StartNode(s)] = 0;
    }
    // Bar ends per stock kind: the path's worth and its last arc, in the order reached.
    struct End {
      double worth;
      std::size_t arc;
      std::size_t order;
    };
    std::vector<std::vector<End>> ends(instance_.stocks.size());
    for (std::size_t a : arcOrder_) {
      const GraphArc& arc = arcs_[a];
      if (barred_[a] > 0 || best[arc.from] <= kNone) continue;
      const double reached = best[arc.from] + weight[a];
      if (arc.to == endNode_[arc.stock]) {
        ends[arc.stock].push_back({reached, a, ends[arc.stock].size()});
      } else if (reached > best[arc.to]) {
        best[arc.to] = reached;
        into[arc.to] = a;
      }
    }
    Pricing pricing;
    double worstRatio = 0;
    bool anyStock = false;
    for (std::size_t s = 0; s < instance_.stocks.size(); ++s) {
      if (ends[s].empty()) continue;
      anyStock = true;
      double stockDual = limitRow_[s] >= 0 ? prices[limitRow_[s]] : 0.0;
      if (costRow_ >= 0)
        stockDual += prices[costRow_] * static_cast<double>(instance_.stocks[s].cost);
      for (const Branch& branch : branches_) {
        if (branch.stock == s) stockDual += prices[branch.row];
      }
      const double cost = Objective(s);
      // Only the best few are wanted; ties go in the order reached.
      const std::size_t wanted = std::min(kPathsPerRound, ends[s].size());
      std::partial_sort(ends[s].begin(), ends[s].begin() + static_cast<std::ptrdiff_t>(wanted),
                        ends[s].end(), [](const End& x, const End& y) {
                          return x.worth > y.worth || (x.worth == y.worth && x.order < y.order);
                        });
      worstRatio = std::min(worstRatio, (cost - stockDual - ends[s].front().worth) / cost);
      for (std::size_t k = 0; k < wanted; ++k) {
        if (cost - stockDual - ends[s][k].worth >= -kReducedCostTolerance * cost) break;
        Path path = Trace(s, ends[s][k].arc, into);
        if (known_.insert(path.arcs).second) {
          pricing.added = true;
          AddPath(std::move(path));
        }
      }
    }
    if (!anyStock) return pricing;
    double value = 0;
    for (int row = 0; row < lp_->numberRows(); ++row) value += prices[row] * RowRight(row);
    pricing.bound = value / (1.0 - worstRatio);
    return pricing;
  }

  Path Trace(std::size_t stock, std::size_t lastArc, const std::vector<std::size_t>& into) const {
    Path path;
    path.stock = stock;
    path.counts = PatternCounts(instance_.items.size());
    std::size_t node = arcs_[lastArc].from;
    path.arcs.push_back(lastArc);
    while (node != model_.StartNode(stock)) {
      const std::size_t a = into[node];
      path.arcs.push_back(a);
      node = arcs_[a].from;
    }
    std::reverse(path.arcs.begin(), path.arcs.end());
    for (std::size_t a : path.arcs) {
      if (arcs_[a].item >= 0) path.counts.Add(static_cast<std::size_t>(arcs_[a].item), 1);
    }
    return path;
  }

  struct NodeLp {
    double bound = kNone;    // no plan under the node scores less
    bool converged = false;  // the LP is solved and no path improves it
  };
  NodeLp SolveNode() {
    NodeLp node;
    for (int round = 0; round < kMaxRoundsPerNode; ++round) {
      if (work_ >= budget_.work) return node;
      SolveLp();
      if (lp_->status() != 0 || clock_.MustStop()) return node;
      const Pricing pricing = Price(RowDuals());
      Spend(static_cast<std::int64_t>(arcs_.size()));
      node.bound = std::max(node.bound, pricing.bound);
      node.converged = !pricing.added;
      if (node.converged || RoundUp(node.bound) > Target()) return node;
    }
    return node;
  }

  std::vector<double> PathValues() const {
    const double* values = lp_->primalColumnSolution();
    std::vector<double> result;
    for (int column : pathColumn_) result.push_back(values[column]);
    return result;
  }

  double ArtificialTotal() const {
    const double* values = lp_->primalColumnSolution();
    double total = 0;
    for (int column = 0; column < lp_->numberColumns(); ++column) {
      if (columnPath_[column] < 0) total += values[column];
    }
    return total;
  }

  void Consider(const RepeatedPatterns& plan) {
    if (aim_ == Aim::FewestBars && PlanCost(instance_, plan.patterns, plan.repeats) > costLimit_) {
      return;
    }
    const std::int64_t score = Score(plan);
    if (score >= bestScore_) return;
    bestScore_ = score;
    best_ = plan;
    foundEnough_ = score <= enough_;
  }

  // Whole bars of the LP, and first fit of what they leave.
  void RoundDown(const std::vector<double>& values) {
    RepeatedPatterns plan;
    std::vector<std::int64_t> demand;
    for (const CutItem& item : instance_.items) demand.push_back(item.demand);
    std::vector<std::optional<std::int64_t>> limits;
    for (const StockKind& stock : instance_.stocks) limits.push_back(stock.limit);
    for (std::size_t p = 0; p < paths_.size(); ++p) {
      const auto times = static_cast<std::int64_t>(std::floor(values[p] + kWhole));
      if (times <= 0) continue;
      const Path& path = paths_[p];
      plan.patterns.push_back({path.stock, path.counts});
      plan.repeats.push_back(times);
      for (const auto& [item, count] : path.counts) {
        demand[item] = std::max<std::int64_t>(demand[item] - times * count, 0);
      }
      if (limits[path.stock]) *limits[path.stock] -= times;
    }
    for (const auto& limit : limits) {
      if (limit && *limit < 0) return;
    }
    const std::optional<RepeatedPatterns> rest = FirstFitDecreasing(instance_, demand, limits);
    if (!rest) return;
    plan.patterns.insert(plan.patterns.end(), rest->patterns.begin(), rest->patterns.end());
    plan.repeats.insert(plan.repeats.end(), rest->repeats.begin(), rest->repeats.end());
    Consider(plan);
  }

  // What to branch on, with its flow.
  struct Choice {
    std::size_t arc = 0;
    std::size_t stock = kNoStock;
    double flow = 0;
  };

  // Rounds the node's LP down for a plan, and picks what to branch on; nothing when the flow is
  // whole (its bars are then a plan) or the plan found is enough.
  std::optional<Choice> Choose() {
    const std::vector<double> values = PathValues();
    RoundDown(values);
    if (foundEnough_) return std::nullopt;
    // With several stock lengths, a fractional count of bars of one length first: whole counts
    // fix the cost, and both sides move the LP more than any arc does.
    if (instance_.MixedLengths()) {
      std::vector<double> bars(instance_.stocks.size(), 0.0);
      for (std::size_t p = 0; p < paths_.size(); ++p) {
        if (values[p] > 0) bars[paths_[p].stock] += values[p];
      }
      std::optional<Choice> chosen;
      double chosenScore = 0;
      for (std::size_t s = 0; s < bars.size(); ++s) {
        if (Whole(bars[s])) continue;
        const double score = -std::abs(bars[s] - std::floor(bars[s]) - 0.5);
        if (!chosen || score > chosenScore) {
          chosenScore = score;
          chosen = Choice{0, s, bars[s]};
        }
      }
      if (chosen) return chosen;
    }
    std::vector<double> flows(arcs_.size(), 0.0);
    for (std::size_t p = 0; p < paths_.size(); ++p) {
      if (values[p] <= 0) continue;
      for (std::size_t a : paths_[p].arcs) flows[a] += values[p];
    }
    // Branch near the start of a bar, where the long pieces go, and there on the arc whose
    // flow is furthest from whole: both sides then move the LP most.
    std::size_t chosen = arcs_.size();
    double chosenScore = 0;
    for (std::size_t a : arcOrder_) {
      if (Whole(flows[a])) continue;
      const double fraction = flows[a] - std::floor(flows[a]);
      if (chosen < arcs_.size() && arcs_[a].from != arcs_[chosen].from) break;
      const double score = -std::abs(fraction - 0.5);
      if (chosen == arcs_.size() || score > chosenScore) {
        chosenScore = score;
        chosen = a;
      }
    }
    if (chosen == arcs_.size()) {
      // A whole flow: its bars are a plan.
      Consider(model_.Decompose(flows));
      return std::nullopt;
    }
    return Choice{chosen, kNoStock, flows[chosen]};
  }

  void Explore() {
    if (nodes_ >= budget_.nodes || work_ >= budget_.work || clock_.MustStop()) {
      cutShort_ = true;
      return;
    }
    ++nodes_;
    const NodeLp node = SolveNode();
    if (nodes_ == 1) rootBound_ = RoundUp(node.bound);
    if (RoundUp(node.bound) > Target()) return;
    if (!node.converged) {
      cutShort_ = true;
      return;
    }
    if (ArtificialTotal() > kWhole) return;
    // The node's flows are dropped before going deeper: a deep search would hold them all.
    const std::optional<Choice> choice = Choose();
    if (!choice) return;
    // Both sides start from this node's basis, not from wherever the first side ended.
    const Basis basis = SaveBasis();
    // A count of bars goes first to its nearer whole number, where the LP moves least; on the
    // workshop jobs that found plans at the bound more often than going up first, as arcs do.
    const bool upFirst =
        choice->stock == kNoStock || choice->flow - std::floor(choice->flow) >= 0.5;
    Push(*choice, upFirst, upFirst ? std::ceil(choice->flow) : std::floor(choice->flow), basis);
    Explore();
    Pop();
    if (foundEnough_ || cutShort_) return;
    Push(*choice, !upFirst, upFirst ? std::floor(choice->flow) : std::ceil(choice->flow), basis);
    Explore();
    Pop();
  }

  struct Basis {
    std::vector<unsigned char> columns;
    std::vector<unsigned char> rows;
  };
  Basis SaveBasis() const {
    const unsigned char* status = lp_->statusArray();
    const int columns = lp_->numberColumns();
    return {std::vector<unsigned char>(status, status + columns),
            std::vector<unsigned char>(status + columns, status + columns + lp_->numberRows())};
  }

  // A row on the chosen flow, with an artificial column that keeps it feasible: started from
  // the parent's basis with the artificial basic, the LP is primal feasible, and the primal
  // simplex prices the artificial out in a few steps, where the dual simplex took hundreds.
  void Push(const Choice& choice, bool atLeast, double flow, const Basis& parent) {
    const std::size_t arc = choice.arc;
    const bool onArc = choice.stock == kNoStock;
    std::vector<int> columns;
    if (onArc) {
      for (std::size_t p : pathsThrough_[arc]) columns.push_back(pathColumn_[p]);
    } else {
      for (std::size_t p = 0; p < paths_.size(); ++p) {
        if (paths_[p].stock == choice.stock) columns.push_back(pathColumn_[p]);
      }
    }
    const std::vector<double> ones(columns.size(), 1.0);
    lp_->addRow(static_cast<int>(columns.size()), columns.data(), ones.data(),
                atLeast ? flow : -COIN_DBL_MAX, atLeast ? COIN_DBL_MAX : flow);
    const int row = lp_->numberRows() - 1;
    const int artificial = AddArtificial(row, atLeast ? 1.0 : -1.0);
    // Bars through an arc, or of a stock kind, barred outright are no longer priced.
    if (!atLeast && flow <= 0) ++(onArc ? barred_[arc] : stockBarred_[choice.stock]);
    branches_.push_back({arc, choice.stock, atLeast, flow, row, artificial});

    std::vector<unsigned char> status = parent.columns;
    status.resize(static_cast<std::size_t>(lp_->numberColumns()), ClpSimplex::atLowerBound);
    status[static_cast<std::size_t>(artificial)] = ClpSimplex::basic;
    status.insert(status.end(), parent.rows.begin(), parent.rows.end());
    status.push_back(atLeast ? ClpSimplex::atLowerBound : ClpSimplex::atUpperBound);
    lp_->copyinStatus(status.data());
    changed_ = true;
  }

  void Pop() {
    const Branch branch = branches_.back();
    branches_.pop_back();
    if (!branch.atLeast && branch.flow <= 0) {
      --(branch.stock == kNoStock ? barred_[branch.arc] : stockBarred_[branch.stock]);
    }
    lp_->deleteRows(1, &branch.row);
    // The artificial column is left empty and fixed at zero: deleting it would renumber the
    // paths' columns. Whatever solves next starts from a basis set by Push.
    lp_->setColumnUpper(branch.artificial, 0.0);
    lp_->setColumnStatus(branch.artificial, ClpSimplex::atLowerBound);
    changed_ = true;
  }

  const ArcFlowModel& model_;
  const CutInstance& instance_;
  const Aim aim_;
  const std::int64_t costLimit_;
  const SolveClock& clock_;
  const std::vector<GraphArc> arcs_;
  std::vector<std::size_t> arcOrder_;  // by the node they leave: a topological order
  std::vector<std::size_t> endNode_;   // per stock kind
  std::unique_ptr<ClpSimplex> lp_;
  std::vector<int> limitRow_;
  int costRow_ = -1;
  double artificialCost_ = 0;
  std::vector<Path> paths_;
  std::set<std::vector<std::size_t>> known_;  // the arcs of every path
  std::vector<int> pathColumn_;
  std::vector<int> columnPath_;                         // -1 for an artificial column
  std::vector<std::vector<std::size_t>> pathsThrough_;  // per arc
  std::vector<int> barred_;                             // per arc: branches barring it
  std::vector<int> stockBarred_;                        // per stock kind: the same
  std::vector<Branch> branches_;
  bool changed_ = true;
  bool factorized_ = false;

  std::int64_t enough_ = 0;
  BranchBudget budget_;
  std::int64_t nodes_ = 0;
  std::int64_t work_ = 0;
  std::int64_t bestScore_ = 0;
  std::int64_t rootBound_ = 0;
  std::optional<RepeatedPatterns> best_;
  bool foundEnough_ = false;
  bool cutShort_ = false;
};

}  // namespace

ArcFlowModel::Result BranchAndPrice(const ArcFlowModel& model, const CutInstance& instance,
                                    ArcFlowModel::Aim aim, std::int64_t costLimit,
                                    const std::vector<Pattern>& seeds,
                                    const RepeatedPatterns& start, std::int64_t enough,
                                    const BranchBudget& budget, const SolveClock& clock) {
  PathSearch search(model, instance, aim, costLimit, clock);
  return search.Run(seeds, start, enough, budget);
}
