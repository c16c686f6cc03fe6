#include "cutting_plan/pattern_mip.h"

#include <CbcEventHandler.hpp>
#include <CbcModel.hpp>
#include <CoinPackedMatrix.hpp>
#include <OsiClpSolverInterface.hpp>

#include <algorithm>
#include <cmath>

namespace {

// Dropping an item's surplus pieces splits a pattern only sometimes (never when they come off
// its bars evenly), so surplus counts half a pattern.
constexpr double kPatternWeight = 2;
constexpr double kSurplusWeight = 1;

// Stops the search once a solution is good enough, or when the time for it or the caller's
// time or patience ends.
class StopWhenEnough : public CbcEventHandler {
 public:
  StopWhenEnough(double enough, double deadline, const SolveClock& clock)
      : enough_(enough), deadline_(deadline), clock_(clock) {}
  CbcEventHandler* clone() const override { return new StopWhenEnough(*this); }

  CbcAction event(CbcEvent whichEvent) override {
    if (clock_.MustStop() || clock_.Elapsed() >= deadline_) return stop;
    if ((whichEvent == solution || whichEvent == heuristicSolution) &&
        model_->getObjValue() <= enough_ + 0.5) {
      return stop;
    }
    return noAction;
  }

 private:
  double enough_;
  double deadline_;
  const SolveClock& clock_;
};

// A MIP with whole objective coefficients, built row by row.
class SmallMip {
 public:
  // A quick search gets only moments: no strong branching.
  explicit SmallMip(bool quick) : quick_(quick) {}

  int AddColumn(double upper, double cost, bool integer) {
    upper_.push_back(upper);
    cost_.push_back(cost);
    if (integer) integers_.push_back(static_cast<int>(cost_.size()) - 1);
    return static_cast<int>(cost_.size()) - 1;
  }

  void AddRow(const std::vector<int>& columns, const std::vector<double>& elements, double lower,
              double upper) {
    rows_.emplace_back(columns, elements);
    rowLower_.push_back(lower);
    rowUpper_.push_back(upper);
  }

  // A solution better than `start` by a whole unit, found within `seconds`; the search stops
  // at one whose objective is `enough`.
  std::optional<std::vector<double>> Solve(const std::vector<double>& start, double enough,
                                           double seconds, const SolveClock& clock) const {
    double startValue = 0;
    for (std::size_t c = 0; c < start.size(); ++c) startValue += cost_[c] * start[c];
    if (startValue <= enough + 0.5 || clock.MustStop()) return std::nullopt;

    CoinPackedMatrix matrix(false, 0, 0);
    matrix.setDimensions(0, static_cast<int>(cost_.size()));
    for (const auto& [columns, elements] : rows_) {
      matrix.appendRow(static_cast<int>(columns.size()), columns.data(), elements.data());
    }
    const std::vector<double> lower(cost_.size(), 0.0);
    OsiClpSolverInterface solver;
    solver.messageHandler()->setLogLevel(0);
    solver.loadProblem(matrix, lower.data(), upper_.data(), cost_.data(), rowLower_.data(),
                       rowUpper_.data());
    for (int c : integers_) solver.setInteger(c);

    CbcModel model(solver);
    model.setLogLevel(0);
    model.messageHandler()->setLogLevel(0);
    model.setUseElapsedTime(true);
    seconds = std::min(seconds, clock.Remaining());
    model.setMaximumSeconds(seconds);
    // The objective is whole, so only a solution better by a whole unit is worth finding.
    model.setDblParam(CbcModel::CbcCutoffIncrement, 0.999);
    model.setBestSolution(start.data(), static_cast<int>(start.size()), startValue, true);
    // Strong branching at the root alone takes longer than a short search may.
    if (quick_) model.setNumberStrong(0);
    StopWhenEnough handler(enough, clock.Elapsed() + seconds, clock);
    model.passInEventHandler(&handler);
    model.branchAndBound();

    const double* best = model.bestSolution();
    if (!best || model.getObjValue() > startValue - 0.5) return std::nullopt;
    return std::vector<double>(best, best + cost_.size());
  }

 private:
  bool quick_;
  std::vector<double> upper_, cost_, rowLower_, rowUpper_;
  std::vector<int> integers_;
  std::vector<std::pair<std::vector<int>, std::vector<double>>> rows_;
};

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
    mip.AddRow(columns, counts, static_cast<double>(instance.items[i].demand), COIN_DBL_MAX);
  }
  for (std::size_t s = 0; s < instance.stocks.size(); ++s) {
    if (!instance.stocks[s].limit) continue;
    std::vector<int> columns;
    for (std::size_t p = 0; p < patterns.size(); ++p) {
      if (patterns[p].stock == s) columns.push_back(static_cast<int>(p));
    }
    mip.AddRow(columns, std::vector<double>(columns.size(), 1.0), -COIN_DBL_MAX,
               static_cast<double>(*instance.stocks[s].limit));
  }
}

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

std::optional<std::vector<std::int64_t>> ImproveByMip(const CutInstance& instance,
                                                      const std::vector<Pattern>& patterns,
                                                      const std::vector<std::int64_t>& start,
                                                      std::int64_t bound,
                                                      const SolveClock& clock) {
  SmallMip mip(false);
  std::vector<double> cost;
  for (const Pattern& pattern : patterns) cost.push_back(StockCost(instance, pattern));
  AddCovering(mip, instance, patterns, std::vector<double>(patterns.size(), COIN_DBL_MAX), cost);
  const auto best = mip.Solve(std::vector<double>(start.begin(), start.end()),
                              static_cast<double>(bound), clock.Remaining(), clock);
  if (!best) return std::nullopt;
  return Repeats(*best, patterns.size());
}

std::optional<std::vector<std::int64_t>> FewerSetupsByMip(const CutInstance& instance,
                                                          const std::vector<Pattern>& patterns,
                                                          const std::vector<std::int64_t>& start,
                                                          const SetupTargets& targets,
                                                          const SolveClock& clock) {
  const std::size_t items = instance.items.size();
  // A bar outweighs any count of patterns and surplus items.
  const double barWeight =
      targets.fewerBars
          ? static_cast<double>(kPatternWeight * patterns.size() + kSurplusWeight * items + 1)
          : 0.0;
  // Most repeats worth cutting: past them every piece of some item is surplus.
  std::vector<double> most;
  for (const Pattern& pattern : patterns) {
    std::int64_t useful = targets.bars;
    for (std::size_t i = 0; i < items; ++i) {
      if (pattern.counts[i] == 0) continue;
      useful = std::min(useful, (instance.items[i].demand + pattern.counts[i] - 1) /
                                    pattern.counts[i]);
    }
    if (const auto& limit = instance.stocks[pattern.stock].limit) {
      useful = std::min(useful, *limit);
    }
    most.push_back(static_cast<double>(std::max<std::int64_t>(useful, 0)));
  }
  SmallMip mip(true);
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
  const auto best = mip.Solve(startValues, enough, targets.seconds, clock);
  if (!best) return std::nullopt;
  return Repeats(*best, patterns.size());
}
