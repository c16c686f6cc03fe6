#include "cutting_plan/pattern_mip.h"

#include <CbcEventHandler.hpp>
#include <CbcModel.hpp>
#include <CoinPackedMatrix.hpp>
#include <OsiClpSolverInterface.hpp>

#include <cmath>

namespace {

// Stops the search once a plan meets the bound, or when the caller's time or patience ends.
class StopAtBound : public CbcEventHandler {
 public:
  StopAtBound(std::int64_t bound, const SolveClock& clock) : bound_(bound), clock_(clock) {}
  CbcEventHandler* clone() const override { return new StopAtBound(*this); }

  CbcAction event(CbcEvent whichEvent) override {
    if (clock_.MustStop()) return stop;
    if ((whichEvent == solution || whichEvent == heuristicSolution) &&
        model_->getObjValue() <= static_cast<double>(bound_) + 0.5) {
      return stop;
    }
    return noAction;
  }

 private:
  std::int64_t bound_;
  const SolveClock& clock_;
};

}  // namespace

std::optional<std::vector<std::int64_t>> ImproveByMip(const CutInstance& instance,
                                                      const std::vector<Pattern>& patterns,
                                                      const std::vector<std::int64_t>& start,
                                                      std::int64_t bound,
                                                      const SolveClock& clock) {
  const std::int64_t startCost = PlanCost(instance, patterns, start);
  if (startCost <= bound || clock.MustStop()) return std::nullopt;
  const int items = static_cast<int>(instance.items.size());
  std::vector<int> limitRow;
  int rows = items;
  for (const StockKind& stock : instance.stocks) limitRow.push_back(stock.limit ? rows++ : -1);

  CoinPackedMatrix matrix(true, 0, 0);
  matrix.setDimensions(rows, 0);
  std::vector<double> columnLower, columnUpper, cost;
  for (const Pattern& pattern : patterns) {
    std::vector<int> index;
    std::vector<double> element;
    for (int i = 0; i < items; ++i) {
      if (pattern.counts[static_cast<std::size_t>(i)] == 0) continue;
      index.push_back(i);
      element.push_back(static_cast<double>(pattern.counts[static_cast<std::size_t>(i)]));
    }
    if (limitRow[pattern.stock] >= 0) {
      index.push_back(limitRow[pattern.stock]);
      element.push_back(1.0);
    }
    matrix.appendCol(static_cast<int>(index.size()), index.data(), element.data());
    columnLower.push_back(0.0);
    columnUpper.push_back(COIN_DBL_MAX);
    cost.push_back(static_cast<double>(instance.stocks[pattern.stock].cost));
  }
  std::vector<double> rowLower(static_cast<std::size_t>(rows), -COIN_DBL_MAX);
  std::vector<double> rowUpper(static_cast<std::size_t>(rows), COIN_DBL_MAX);
  for (int i = 0; i < items; ++i) {
    rowLower[static_cast<std::size_t>(i)] =
        static_cast<double>(instance.items[static_cast<std::size_t>(i)].demand);
  }
  for (std::size_t s = 0; s < instance.stocks.size(); ++s) {
    if (limitRow[s] >= 0) {
      rowUpper[static_cast<std::size_t>(limitRow[s])] =
          static_cast<double>(*instance.stocks[s].limit);
    }
  }

  OsiClpSolverInterface solver;
  solver.messageHandler()->setLogLevel(0);
  solver.loadProblem(matrix, columnLower.data(), columnUpper.data(), cost.data(), rowLower.data(),
                     rowUpper.data());
  for (int c = 0; c < static_cast<int>(patterns.size()); ++c) solver.setInteger(c);

  CbcModel model(solver);
  model.setLogLevel(0);
  model.messageHandler()->setLogLevel(0);
  model.setMaximumSeconds(clock.Remaining());
  // Costs are whole, so only a plan cheaper by a whole unit is worth finding.
  model.setDblParam(CbcModel::CbcCutoffIncrement, 0.999);
  const std::vector<double> startValues(start.begin(), start.end());
  model.setBestSolution(startValues.data(), static_cast<int>(startValues.size()),
                        static_cast<double>(startCost), true);
  StopAtBound handler(bound, clock);
  model.passInEventHandler(&handler);
  model.branchAndBound();

  const double* best = model.bestSolution();
  if (!best || model.getObjValue() > static_cast<double>(startCost) - 0.5) return std::nullopt;
  std::vector<std::int64_t> repeats;
  for (std::size_t c = 0; c < patterns.size(); ++c) {
    if (!std::isfinite(best[c]) || best[c] < -0.5 || best[c] > 1e15) return std::nullopt;
    repeats.push_back(static_cast<std::int64_t>(std::llround(best[c])));
  }
  return repeats;
}
