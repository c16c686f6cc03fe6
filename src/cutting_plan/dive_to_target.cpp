/*
 * Searches depth-first for whole-number cuts on one mutable state: demand, stock limits, cost left
 * and the cuts made so far. Each step loads that state into the master, solves, applies one choice
 * of cuts and recurses, undoing the choice when the branch fails. On success the cuts stay in
 * place and are summed per pattern. The master is left with the demand and limits of the last step
 * solved, so a caller that solves it again has to set its own.
 */
#include "cutting_plan/dive_to_target.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr double kWholeTolerance = 1e-6;
// Patterns tried one bar at a time at each step, after the whole LP values.
constexpr std::size_t kAlternatives = 2;

struct Cut {
  // Index into master_.Patterns(); the code relies on it staying the same while later solves add
  // patterns.
  std::size_t pattern;
  std::int64_t times;
};

class Diver {
 public:
  Diver(PatternMaster& master, const CutInstance& instance, std::int64_t target, int maxSolves,
        const SolveClock& clock)
      : master_(master),
        instance_(instance),
        target_(target),
        solvesLeft_(maxSolves),
        clock_(clock) {
    for (const CutItem& item : instance.items) demand_.push_back(item.demand);
    for (const StockKind& stock : instance.stocks) limits_.push_back(stock.limit);
  }

  // Counting bars, the master holds the plan to a cost; what is cut spends of it.
  void SetCostLimit(std::int64_t costLimit) { costLeft_ = costLimit; }

  std::optional<std::vector<std::int64_t>> Run() {
    if (!Dive(0)) return std::nullopt;
    // Sized only after the dive, since the solves may have added patterns that cuts_ refers to.
    std::vector<std::int64_t> repeats(master_.Patterns().size(), 0);
    for (const Cut& cut : cuts_) repeats[cut.pattern] += cut.times;
    return repeats;
  }

 private:
  bool Done() const {
    return std::all_of(demand_.begin(), demand_.end(), [](std::int64_t d) { return d <= 0; });
  }

  // The children of a step: every whole LP value at once, then one bar of each of the largest.
  std::vector<std::vector<Cut>> Choices(const std::vector<double>& values) const {
    std::vector<std::vector<Cut>> choices;
    std::vector<Cut> whole;
    std::vector<std::size_t> byValue;
    for (std::size_t p = 0; p < values.size(); ++p) {
      // An LP value such as 2.9999995 counts as 3; the relative part widens the margin for large
      // values.
      const double tolerance = kWholeTolerance + 1e-9 * values[p];
      const auto times = static_cast<std::int64_t>(std::floor(values[p] + tolerance));
      if (times > 0) whole.push_back({p, times});
      if (values[p] > kWholeTolerance) byValue.push_back(p);
    }
    std::stable_sort(byValue.begin(), byValue.end(),
                     [&](std::size_t a, std::size_t b) { return values[a] > values[b]; });
    if (!whole.empty()) choices.push_back(whole);
    for (std::size_t k = 0; k < byValue.size() && k < kAlternatives; ++k) {
      std::vector<Cut> one{{byValue[k], 1}};
      // With values 1.0 and 0.4 the whole choice is already one bar of the first pattern, so
      // trying it alone would repeat the same branch; only the second is added.
      if (whole.size() == 1 && whole[0].times == 1 && whole[0].pattern == byValue[k]) continue;
      choices.push_back(std::move(one));
    }
    return choices;
  }

  bool Dive(std::int64_t spent) {
    if (Done()) return true;
    // The budget is shared by all branches, not renewed on backtracking. Demand already met is
    // accepted above without a solve.
    if (solvesLeft_-- <= 0 || clock_.MustStop()) return false;
    master_.SetDemand(Positive(demand_));
    master_.SetLimits(limits_);
    if (costLeft_) master_.SetCostLimit(*costLeft_);
    const PatternMaster::Result lp =
        master_.Solve(clock_, PatternMaster::Stop::WhenRoundedValueFixed);
    if (master_.ArtificialTotal() > kWholeTolerance) return false;
    // With target 10 and 6 spent, a rounded bound of 5 for the rest prunes the branch; one of 4
    // does not.
    if (spent + RoundUpCost(lp.lowerBound) > target_) return false;
    for (const std::vector<Cut>& choice : Choices(master_.PatternValues())) {
      const auto savedDemand = demand_;
      const auto savedLimits = limits_;
      const auto savedCost = costLeft_;
      const std::size_t savedCuts = cuts_.size();
      std::int64_t cost = spent;
      bool allowed = true;
      for (const Cut& cut : choice) {
        const Pattern& pattern = master_.Patterns()[cut.pattern];
        auto& limit = limits_[pattern.stock];
        // A breach only clears the flag; the rest of the choice is still applied, and the restore
        // below undoes it all.
        if (limit && *limit < cut.times) allowed = false;
        if (limit) *limit -= cut.times;
        // Demand may go below zero: 3 asked, 2 per bar, 2 bars leaves -1. Done takes that as met,
        // and Positive shows the master a zero.
        for (const auto& [item, count] : pattern.counts) demand_[item] -= count * cut.times;
        // Counted in the master's objective, like the target, whereas costLeft_ is in stock cost.
        cost += static_cast<std::int64_t>(master_.Objective(pattern.stock)) * cut.times;
        if (costLeft_) {
          *costLeft_ -= instance_.stocks[pattern.stock].cost * cut.times;
          allowed = allowed && *costLeft_ >= 0;
        }
        cuts_.push_back(cut);
      }
      if (allowed && cost <= target_ && Dive(cost)) return true;
      demand_ = savedDemand;
      limits_ = savedLimits;
      costLeft_ = savedCost;
      cuts_.resize(savedCuts);
      if (solvesLeft_ <= 0) return false;
    }
    return false;
  }

  static std::vector<std::int64_t> Positive(std::vector<std::int64_t> demand) {
    for (std::int64_t& d : demand) d = std::max<std::int64_t>(d, 0);
    return demand;
  }

  PatternMaster& master_;
  const CutInstance& instance_;
  std::int64_t target_;
  int solvesLeft_;
  const SolveClock& clock_;
  std::vector<std::int64_t> demand_;
  std::vector<std::optional<std::int64_t>> limits_;
  std::vector<Cut> cuts_;
  std::optional<std::int64_t> costLeft_;
};

}  // namespace

std::optional<std::vector<std::int64_t>> DiveToTarget(PatternMaster& master,
                                                      const CutInstance& instance,
                                                      std::int64_t target, int maxSolves,
                                                      const SolveClock& clock,
                                                      std::optional<std::int64_t> costLimit) {
  Diver diver(master, instance, target, maxSolves, clock);
  if (costLimit) diver.SetCostLimit(*costLimit);
  return diver.Run();
}
