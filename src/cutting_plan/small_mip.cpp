#include "cutting_plan/small_mip.h"

#include <CbcEventHandler.hpp>
#include <CbcModel.hpp>
#include <CglGomory.hpp>
#include <CglProbing.hpp>
#include <CoinPackedMatrix.hpp>
#include <OsiClpSolverInterface.hpp>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kSeed = 20240611;

// Stops the search at a solution good enough, or when the caller's time or patience ends.
class StopWhenEnough : public CbcEventHandler {
 public:
  StopWhenEnough(double enough, const SolveClock& clock) : enough_(enough), clock_(clock) {}
  CbcEventHandler* clone() const override { return new StopWhenEnough(*this); }

  CbcAction event(CbcEvent whichEvent) override {
    if (clock_.MustStop()) return stop;
    if ((whichEvent == solution || whichEvent == heuristicSolution) &&
        model_->getObjValue() <= enough_ + 0.5) {
      enoughFound_ = true;
      return stop;
    }
    return noAction;
  }

  bool EnoughFound() const { return enoughFound_; }

 private:
  double enough_;
  const SolveClock& clock_;
  bool enoughFound_ = false;
};

}  // namespace

int SmallMip::AddColumn(double upper, double cost, bool integer) {
  upper_.push_back(upper);
  cost_.push_back(cost);
  if (integer) integers_.push_back(static_cast<int>(cost_.size()) - 1);
  return static_cast<int>(cost_.size()) - 1;
}

void SmallMip::AddRow(const std::vector<int>& columns, const std::vector<double>& elements,
                      double lower, double upper) {
  rows_.emplace_back(columns, elements);
  rowLower_.push_back(lower);
  rowUpper_.push_back(upper);
}

double SmallMip::Value(const std::vector<double>& solution) const {
  double value = 0;
  for (std::size_t c = 0; c < solution.size() && c < cost_.size(); ++c) {
    value += cost_[c] * solution[c];
  }
  return value;
}

SmallMip::Outcome SmallMip::Solve(const std::vector<double>& start, const Search& search,
                                  const SolveClock& clock) const {
  Outcome outcome;
  const bool started = !start.empty();
  const double startValue = started ? Value(start) : 0.0;
  if (started && startValue <= search.enough + 0.5) {
    outcome.complete = true;
    outcome.bound = search.enough;
    return outcome;
  }
  if (clock.MustStop()) return outcome;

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
  model.setNumberThreads(0);
  model.setRandomSeed(kSeed);
  model.solver()->setIntParam(OsiMaxNumIterationHotStart, 100);
  model.setMaximumNodes(static_cast<int>(search.maxNodes));
  // A pivot costs the solve a unit of work per row: no more than the stage has left.
  const auto rows = static_cast<std::int64_t>(std::max<std::size_t>(rows_.size(), 1));
  model.setMaximumNumberIterations(
      static_cast<int>(std::min(search.maxIterations, clock.WorkLeft() / rows)));
  // A safety stop only: the node budget ends every search long before on a sound machine.
  model.setUseElapsedTime(true);
  model.setMaximumSeconds(std::max(0.0, clock.Remaining()));
  // CBC looks at the clock only between LP solves, and one LP of a large model can take
  // seconds; an LP the clock stops leaves the search without a claim (below).
  if (auto* clp = dynamic_cast<OsiClpSolverInterface*>(model.solver())) {
    clp->getModelPtr()->setMaximumWallSeconds(std::max(0.0, clock.Remaining()));
  }
  // The objective is whole, so only a solution better by a whole unit is worth finding.
  model.setDblParam(CbcModel::CbcCutoffIncrement, 0.999);
  if (started) {
    model.setBestSolution(start.data(), static_cast<int>(start.size()), startValue, true);
  } else if (std::isfinite(search.cutoff)) {
    model.setCutoff(search.cutoff);
  }
  CglProbing probing;
  probing.setUsingObjective(1);
  CglGomory gomory;
  if (search.cuts) {
    model.addCutGenerator(&probing, -1, "Probing");
    model.addCutGenerator(&gomory, -1, "Gomory");
  }
  if (!search.strongBranching) {
    model.setNumberStrong(0);
    model.setNumberBeforeTrust(0);
  }
  StopWhenEnough handler(search.enough, clock);
  model.passInEventHandler(&handler);
  model.branchAndBound();
  clock.Spend(static_cast<std::int64_t>(model.getIterationCount()) * rows);

  if (model.maximumSecondsReached()) clock.NoteTimeLimit();
  const double* best = model.bestSolution();
  const double bestValue = best ? model.getObjValue() : startValue;
  if (best && (!started || bestValue <= startValue - 0.5)) {
    outcome.better = std::vector<double>(best, best + cost_.size());
  }
  const bool stoppedEarly = model.isSecondsLimitReached() || model.isNodeLimitReached() ||
                            (model.status() == 1 && !handler.EnoughFound());
  if (handler.EnoughFound()) {
    outcome.complete = true;
    outcome.bound = search.enough;
  } else if (clock.MustStop()) {
    // An LP cut short may have been taken for infeasible: neither the end nor the bound holds.
  } else if (!stoppedEarly && (best || started)) {
    outcome.complete = true;
    outcome.bound = std::min(bestValue, started ? startValue : bestValue);
  } else if (!stoppedEarly && model.isProvenInfeasible()) {
    outcome.complete = true;
    outcome.bound = std::numeric_limits<double>::infinity();
  } else {
    outcome.bound = model.getBestPossibleObjValue();
  }
  return outcome;
}
