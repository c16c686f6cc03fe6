/*
 * Turns a cutting job into grouped integer data and does the solver's sums on it. GroupJob merges
 * equal lengths and prices each stock kind; patterns then refer to items and stocks by their index
 * in the instance, unchecked, so those vectors must keep their order. PatternFits weighs a pattern
 * against its bar, and PlanCost adds up the prices.
 */
#include "cutting_plan/cut_instance.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

std::int64_t CutInstance::Capacity(std::size_t stock) const {
  // Adding one kerf to both sides of the fit rule leaves a plain sum of weights. With kerf 30 and
  // usable length 2030, two pieces of 1000 weigh 2060 against a capacity of 2060 and just fit.
  return UsableLength(stocks[stock].length, settings) + settings.kerf;
}

std::int64_t CutInstance::Weight(std::size_t item) const {
  return items[item].length + settings.kerf;
}

bool CutInstance::MixedLengths() const {
  std::size_t available = 0;
  for (const StockKind& stock : stocks) available += stock.Available() ? 1 : 0;
  return available > 1;
}

CutInstance GroupJob(const CutJob& job) {
  CutInstance instance;
  instance.settings = job.settings;
  std::map<Tenths, std::int64_t, std::greater<>> demand;
  for (const PieceDemand& piece : job.pieces) demand[piece.length] += piece.count;
  for (const auto& [length, count] : demand) instance.items.push_back({length, count});

  // Equal stock lengths are one kind whose limit is the sum (none if any is unlimited).
  std::map<Tenths, std::optional<std::int64_t>> stocks;
  for (const StockLength& stock : job.stock) {
    auto [it, inserted] = stocks.emplace(stock.length, stock.limit);
    if (!inserted) {
      it->second =
          it->second && stock.limit ? std::optional(*it->second + *stock.limit) : std::nullopt;
    }
  }
  // gcd(0, x) is x, so the first length replaces the zero. Lengths 60000 and 45000 give a unit of
  // 15000 and costs 4 and 3. The floor of 1 below keeps the unit usable as a divisor when there is
  // no stock.
  Tenths unit = 0;
  for (const auto& entry : stocks) unit = std::gcd(unit, entry.first);
  instance.costUnit = std::max<Tenths>(unit, 1);
  for (const auto& [length, limit] : stocks) {
    instance.stocks.push_back({length, limit, length / instance.costUnit});
  }
  return instance;
}

bool PatternFits(const CutInstance& instance, const Pattern& pattern) {
  std::int64_t taken = 0;
  for (const auto& [item, count] : pattern.counts) taken += count * instance.Weight(item);
  return taken <= instance.Capacity(pattern.stock);
}

std::int64_t RoundUpCost(double value) {
  // Without the tolerance an LP value of 7.0000001 would round up to 8 and overstate a lower
  // bound; with it the result is 7, while 7.1 still gives 8.
  const double tolerance = 1e-6 * std::max(1.0, std::fabs(value));
  return static_cast<std::int64_t>(std::ceil(value - tolerance));
}

std::int64_t PlanCost(const CutInstance& instance, const std::vector<Pattern>& patterns,
                      const std::vector<std::int64_t>& repeats) {
  std::int64_t cost = 0;
  for (std::size_t p = 0; p < patterns.size(); ++p) {
    cost += repeats[p] * instance.stocks[patterns[p].stock].cost;
  }
  return cost;
}
