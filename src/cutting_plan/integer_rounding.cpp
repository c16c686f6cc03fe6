#include "cutting_plan/integer_rounding.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "cutting_plan/first_fit.h"

namespace {

constexpr double kWholeTolerance = 1e-6;
// When no LP value is whole and many bars are left, patterns valued at least kCutAlongValue are
// cut once along with the largest: one LP solve per bar would take most of the time on jobs of
// hundreds of bars. The last bars, where a plan misses the bound or meets it, go one at a time.
constexpr double kCutAlongValue = 0.6;
constexpr double kManyBarsLeft = 100;

struct Residual {
  std::vector<std::int64_t> demand;
  std::vector<std::optional<std::int64_t>> limits;

  bool Empty() const {
    return std::all_of(demand.begin(), demand.end(), [](std::int64_t d) { return d == 0; });
  }

  // Whether one more bar of the pattern cuts nothing beyond the demand left.
  bool Fits(const Pattern& pattern) const {
    if (limits[pattern.stock] && *limits[pattern.stock] < 1) return false;
    for (const auto& [item, count] : pattern.counts) {
      if (count > demand[item]) return false;
    }
    return true;
  }

  void Take(const Pattern& pattern, std::int64_t times) {
    for (const auto& [item, count] : pattern.counts) {
      demand[item] = std::max<std::int64_t>(0, demand[item] - count * times);
    }
    if (limits[pattern.stock]) *limits[pattern.stock] -= times;
  }
};

// Finishes the residual by first-fit decreasing, when time is up.
bool FinishByFirstFit(PatternMaster& master, const CutInstance& instance, Residual& residual,
                      std::vector<std::int64_t>& repeats) {
  const auto rest = FirstFitDecreasing(instance, residual.demand, residual.limits);
  if (!rest) return false;
  for (std::size_t k = 0; k < rest->patterns.size(); ++k) {
    const std::size_t p = master.AddPattern(rest->patterns[k]);
    repeats.resize(master.Patterns().size(), 0);
    repeats[p] += rest->repeats[k];
    residual.Take(rest->patterns[k], rest->repeats[k]);
  }
  return true;
}

// The largest LP value is cut once and, with `along`, so is each other valued at least
// kCutAlongValue, largest first, while it still fits.
void CutLargestOnce(const std::vector<Pattern>& patterns, const std::vector<double>& values,
                    Residual& residual, std::vector<std::int64_t>& repeats, bool along) {
  std::vector<std::size_t> order(values.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return values[a] > values[b]; });
  for (std::size_t k = 0; k < order.size(); ++k) {
    const std::size_t p = order[k];
    if (k > 0 && (!along || values[p] < kCutAlongValue)) break;
    if (k > 0 && !residual.Fits(patterns[p])) continue;
    repeats[p] += 1;
    residual.Take(patterns[p], 1);
  }
}

}  // namespace

std::optional<std::vector<std::int64_t>> RoundRecursively(PatternMaster& master,
                                                          const CutInstance& instance,
                                                          const SolveClock& clock) {
  Residual residual;
  for (const CutItem& item : instance.items) residual.demand.push_back(item.demand);
  for (const StockKind& stock : instance.stocks) residual.limits.push_back(stock.limit);
  std::vector<std::int64_t> repeats;

  while (!residual.Empty()) {
    if (clock.MustStop()) {
      if (!FinishByFirstFit(master, instance, residual, repeats)) return std::nullopt;
      break;
    }
    master.SetDemand(residual.demand);
    master.SetLimits(residual.limits);
    master.Solve(clock, PatternMaster::Stop::WhenRoundedValueFixed);
    if (master.ArtificialTotal() > kWholeTolerance) {
      // The patterns cannot cover the rest within the limits (or time ran out first).
      if (!FinishByFirstFit(master, instance, residual, repeats)) return std::nullopt;
      break;
    }
    const std::vector<double> values = master.PatternValues();
    repeats.resize(master.Patterns().size(), 0);
    bool tookAny = false;
    for (std::size_t p = 0; p < values.size(); ++p) {
      // LP values are exact only to a relative error.
      const double tolerance = kWholeTolerance + 1e-9 * values[p];
      const auto whole = static_cast<std::int64_t>(std::floor(values[p] + tolerance));
      if (whole <= 0) continue;
      repeats[p] += whole;
      residual.Take(master.Patterns()[p], whole);
      tookAny = true;
    }
    if (!tookAny && (values.empty() || *std::max_element(values.begin(), values.end()) <= 0)) {
      if (!FinishByFirstFit(master, instance, residual, repeats)) return std::nullopt;
      break;
    }
    if (!tookAny) {
      const double barsLeft = std::accumulate(values.begin(), values.end(), 0.0);
      CutLargestOnce(master.Patterns(), values, residual, repeats, barsLeft >= kManyBarsLeft);
    }
  }
  repeats.resize(master.Patterns().size(), 0);
  return repeats;
}
