#include "cutting_plan/column_generation.h"

#include <ClpSimplex.hpp>
#include <algorithm>

namespace {

constexpr double kReducedCostTolerance = 1e-9;
// Duals are feasible only to the LP's tolerance: patterns this close to the gap are listed too.
constexpr double kListingSlack = 1e-7;
// An artificial piece costs more than any real plan could pay for it.
constexpr double kArtificialCostFactor = 1e5;
// Column generation converges in far fewer rounds; this only bounds a pathological case.
constexpr int kMaxPricingRounds = 20'000;
// The weight of the best bound's duals in the prices of a round.
constexpr double kCenterWeight = 0.5;
// With many items, a round's LP costs as much as pricing a hundred fillings, and one filling
// per stock length covers too few of the items to move it far: the best fillings of the items
// the ones before left out join as well, one per so many items, each found quickly. (On 2,000
// lengths, one per 20 items brought the LP as far in half the work as one per 200.)
constexpr std::size_t kManyItems = 1'000;
constexpr std::size_t kItemsPerFilling = 20;
constexpr std::int64_t kMoreFillingNodes = 2'000;

std::size_t MoreFillings(std::size_t items) {
  return items < kManyItems ? 0 : items / kItemsPerFilling;
}

// A pattern counts for no more pieces than are asked: otherwise a pattern of many short pieces
// covers a small residual demand with a sliver of a bar, and rounding that up wastes a whole
// bar. Where none are asked any count serves, and one keeps the coefficient in the matrix:
// CLP drops a zero, and putting it back copies the whole matrix.
double Coefficient(std::int64_t count, std::int64_t demand) {
  return static_cast<double>(std::min(count, std::max<std::int64_t>(demand, 1)));
}

// FNV-1a over the stock and the items it holds: the same on every machine.
std::uint64_t PatternHash(const Pattern& pattern) {
  std::uint64_t hash = 14695981039346656037ull;
  auto mix = [&hash](std::uint64_t value) {
    hash ^= value;
    hash *= 1099511628211ull;
  };
  mix(pattern.stock);
  for (const auto& [item, count] : pattern.counts) {
    mix(item);
    mix(static_cast<std::uint64_t>(count));
  }
  return hash;
}

}  // namespace

PatternMaster::PatternMaster(const CutInstance& instance, std::int64_t costLimit)
    : PatternMaster(instance) {
  costLimit_ = costLimit;
  costRow_ = lp_->numberRows();
  lp_->addRow(0, nullptr, nullptr, -COIN_DBL_MAX, static_cast<double>(costLimit));
}

PatternMaster::PatternMaster(const CutInstance& instance)
    : instance_(instance), lp_(std::make_unique<ClpSimplex>()) {
  lp_->setLogLevel(0);
  lp_->setOptimizationDirection(1);
  const std::size_t items = instance.items.size();
  int rows = static_cast<int>(items);
  for (const StockKind& stock : instance.stocks) limitRow_.push_back(stock.limit ? rows++ : -1);
  lp_->resize(rows, 0);
  std::int64_t maxCost = 1;
  for (const StockKind& stock : instance.stocks) maxCost = std::max(maxCost, stock.cost);
  for (std::size_t i = 0; i < items; ++i) {
    const int row = static_cast<int>(i);
    const double one = 1.0;
    lp_->addColumn(1, &row, &one, 0.0, COIN_DBL_MAX,
                   kArtificialCostFactor * static_cast<double>(maxCost));
  }
  for (const CutItem& item : instance.items) demand_.push_back(item.demand);
  SetDemand(demand_);
  std::vector<std::optional<std::int64_t>> limits;
  for (const StockKind& stock : instance.stocks) limits.push_back(stock.limit);
  SetLimits(limits);
}

PatternMaster::~PatternMaster() = default;

void PatternMaster::SetDemand(const std::vector<std::int64_t>& demand) {
  const std::size_t first = instance_.items.size();
  for (std::size_t p = 0; p < patterns_.size(); ++p) {
    for (const auto& [i, count] : patterns_[p].counts) {
      const double before = Coefficient(count, demand_[i]);
      const double after = Coefficient(count, demand[i]);
      if (before != after) {
        lp_->modifyCoefficient(static_cast<int>(i), static_cast<int>(first + p), after, true);
      }
    }
  }
  demand_ = demand;
  for (std::size_t i = 0; i < demand.size(); ++i) {
    lp_->setRowLower(static_cast<int>(i), static_cast<double>(demand[i]));
    lp_->setRowUpper(static_cast<int>(i), COIN_DBL_MAX);
  }
}

void PatternMaster::SetLimits(const std::vector<std::optional<std::int64_t>>& limits) {
  limits_ = limits;
  for (std::size_t s = 0; s < limits.size(); ++s) {
    if (limitRow_[s] < 0) continue;
    lp_->setRowLower(limitRow_[s], -COIN_DBL_MAX);
    lp_->setRowUpper(limitRow_[s], static_cast<double>(limits[s].value_or(0)));
  }
}

void PatternMaster::SetCostLimit(std::int64_t costLimit) {
  costLimit_ = costLimit;
  lp_->setRowUpper(costRow_, static_cast<double>(costLimit));
}

std::size_t PatternMaster::Find(const Pattern& pattern) const {
  const auto [first, last] = known_.equal_range(PatternHash(pattern));
  for (auto it = first; it != last; ++it) {
    const Pattern& known = patterns_[it->second];
    if (known.stock == pattern.stock && known.counts == pattern.counts) return it->second;
  }
  return patterns_.size();
}

std::size_t PatternMaster::AddPattern(const Pattern& pattern) {
  if (const std::size_t known = Find(pattern); known < patterns_.size()) return known;
  known_.emplace(PatternHash(pattern), patterns_.size());
  std::vector<int> rows;
  std::vector<double> elements;
  for (const auto& [item, count] : pattern.counts) {
    rows.push_back(static_cast<int>(item));
    elements.push_back(Coefficient(count, demand_[item]));
  }
  if (limitRow_[pattern.stock] >= 0) {
    rows.push_back(limitRow_[pattern.stock]);
    elements.push_back(1.0);
  }
  if (costRow_ >= 0) {
    rows.push_back(costRow_);
    elements.push_back(static_cast<double>(instance_.stocks[pattern.stock].cost));
  }
  lp_->addColumn(static_cast<int>(rows.size()), rows.data(), elements.data(), 0.0, COIN_DBL_MAX,
                 Objective(pattern.stock));
  patterns_.push_back(pattern);
  return patterns_.size() - 1;
}

void PatternMaster::SolveLp(bool primal, const SolveClock& clock) {
  // Both start from the basis left by the previous solve: primal after new columns, dual
  // after new demands. The factorization is kept (1); after new columns alone the basis is
  // the same, so primal starts from it (2) instead of factorizing anew each round.
  if (primal && basisValid_) {
    lp_->primal(0, 1 | 2);
  } else if (primal || !basisValid_) {
    lp_->primal(0, 1);
  } else {
    lp_->dual(0, 1);
  }
  basisValid_ = lp_->status() == 0;
  // A pivot updates the factors and prices over about every row. The solve runs to its end
  // whatever the budget: rounding and the dive take the values of a solved LP only.
  clock.Spend(static_cast<std::int64_t>(lp_->numberIterations() + 1) * lp_->numberRows());
}

std::vector<double> PatternMaster::RowDuals() const {
  const double* duals = lp_->dualRowSolution();
  std::vector<double> prices(duals, duals + lp_->numberRows());
  // Demand rows are at least their demand, the others at most their limit: a dual of the
  // wrong sign is rounding noise.
  for (std::size_t row = 0; row < prices.size(); ++row) {
    prices[row] =
        row < instance_.items.size() ? std::max(prices[row], 0.0) : std::min(prices[row], 0.0);
  }
  return prices;
}

double PatternMaster::DualValue(const std::vector<double>& prices) const {
  double value = 0;
  for (std::size_t i = 0; i < instance_.items.size(); ++i) {
    value += prices[i] * static_cast<double>(demand_[i]);
  }
  for (std::size_t s = 0; s < limits_.size(); ++s) {
    if (limitRow_[s] >= 0)
      value += prices[limitRow_[s]] * static_cast<double>(limits_[s].value_or(0));
  }
  if (costRow_ >= 0) value += prices[costRow_] * static_cast<double>(*costLimit_);
  return value;
}

double PatternMaster::StockDual(std::size_t stock, const std::vector<double>& prices) const {
  double dual = limitRow_[stock] < 0 ? 0.0 : prices[limitRow_[stock]];
  if (costRow_ >= 0) dual += prices[costRow_] * static_cast<double>(instance_.stocks[stock].cost);
  return dual;
}

double PatternMaster::Objective(std::size_t stock) const {
  return costLimit_ ? 1.0 : static_cast<double>(instance_.stocks[stock].cost);
}

std::vector<KnapsackItem> PatternMaster::PricingItems(std::size_t stock,
                                                      const std::vector<double>& prices) const {
  std::vector<KnapsackItem> items;
  for (std::size_t i = 0; i < instance_.items.size(); ++i) {
    const std::int64_t weight = instance_.Weight(i);
    const std::int64_t fits = instance_.Capacity(stock) / weight;
    items.push_back({weight, prices[i], std::min(demand_[i], fits)});
  }
  return items;
}

PatternMaster::Pricing PatternMaster::Price(const std::vector<double>& at,
                                            const std::vector<double>& lpDuals,
                                            const SolveClock& clock) {
  Pricing pricing;
  // Farley's bound: scaled by the best value-to-cost ratio of any pattern, the prices are
  // feasible, so their dual value over that ratio bounds the full master from below.
  double bestRatio = 0;
  for (std::size_t s = 0; s < instance_.stocks.size(); ++s) {
    if (limits_[s] && *limits_[s] <= 0) continue;
    std::vector<KnapsackItem> items = PricingItems(s, at);
    const KnapsackSolution filling = BestFilling(items, instance_.Capacity(s));
    clock.Spend(filling.work);
    pricing.proven = pricing.proven && filling.proven;
    const double cost = Objective(s);
    bestRatio = std::max(bestRatio, (filling.value + StockDual(s, at)) / cost);
    // A filling joins when it improves the LP, whatever prices found it.
    auto offer = [&](const PatternCounts& counts) {
      double value = StockDual(s, lpDuals);
      for (const auto& [i, count] : counts) value += static_cast<double>(count) * lpDuals[i];
      if (cost - value >= -kReducedCostTolerance * cost) return;
      const std::size_t before = patterns_.size();
      AddPattern({s, counts});
      pricing.added = pricing.added || patterns_.size() > before;
    };
    offer(filling.counts);
    for (const std::vector<std::int64_t>& counts : filling.others) offer(counts);
    std::vector<std::int64_t> last = filling.counts;
    for (std::size_t more = MoreFillings(items.size()); more > 0; --more) {
      for (std::size_t i = 0; i < last.size(); ++i) {
        if (last[i] > 0) items[i].value = 0;
      }
      KnapsackSolution next = FillingWithin(items, instance_.Capacity(s), kMoreFillingNodes);
      clock.Spend(next.work);
      if ((next.value + StockDual(s, at)) <= cost * (1 + kReducedCostTolerance)) break;
      offer(next.counts);
      last = std::move(next.counts);
    }
  }
  if (pricing.proven && bestRatio > 0) pricing.bound = DualValue(at) / std::max(bestRatio, 1.0);
  return pricing;
}

PatternMaster::Result PatternMaster::Solve(const SolveClock& clock, Stop stop) {
  Result result;
  dualsProven_ = false;
  SolveLp(false, clock);
  // Prices are taken between the LP's duals and those of the best bound so far (Wentges), so
  // they swing less from round to round and the bound closes in far fewer rounds.
  std::vector<double> center;
  double centerBound = -COIN_DBL_MAX;
  bool smooth = true;
  for (int round = 0; round < kMaxPricingRounds; ++round) {
    result.value = lp_->getObjValue();
    // Duals of an LP not solved to optimality bound nothing.
    if (lp_->status() != 0 || clock.MustStop()) break;
    const std::vector<double> lpDuals = RowDuals();
    std::vector<double> at = lpDuals;
    const bool smoothed = smooth && !center.empty();
    if (smoothed) {
      for (std::size_t row = 0; row < at.size(); ++row) {
        at[row] = kCenterWeight * center[row] + (1 - kCenterWeight) * lpDuals[row];
      }
    }
    const Pricing pricing = Price(at, lpDuals, clock);
    if (pricing.bound && *pricing.bound > centerBound) {
      centerBound = *pricing.bound;
      center = at;
      result.lowerBound = std::max(result.lowerBound, *pricing.bound);
    }
    if (!pricing.added && !smoothed) {
      result.lowerBound = result.value;
      result.converged = true;
      result.finished = true;
      dualsProven_ = pricing.proven;
      break;
    }
    // Nothing found between the two: the LP's own duals are priced next.
    smooth = pricing.added;
    if (stop == Stop::WhenRoundedValueFixed &&
        RoundUpCost(result.lowerBound) >= RoundUpCost(result.value)) {
      result.finished = true;
      break;
    }
    if (pricing.added) SolveLp(true, clock);
  }
  return result;
}

std::vector<double> PatternMaster::PatternValues() const {
  const double* values = lp_->primalColumnSolution();
  const std::size_t first = instance_.items.size();
  return std::vector<double>(values + first, values + first + patterns_.size());
}

double PatternMaster::ArtificialTotal() const {
  const double* values = lp_->primalColumnSolution();
  double total = 0;
  for (std::size_t i = 0; i < instance_.items.size(); ++i) total += values[i];
  return total;
}

PatternMaster::Listing PatternMaster::PatternsWithin(double gap, std::size_t maxCount) const {
  Listing listing;
  const std::vector<double> prices = RowDuals();
  for (std::size_t s = 0; s < instance_.stocks.size(); ++s) {
    if (limits_[s] && *limits_[s] <= 0) continue;
    const double cost = Objective(s);
    const double threshold = cost - StockDual(s, prices) - gap - kListingSlack * cost;
    Fillings fillings = FillingsWorthAtLeast(PricingItems(s, prices), instance_.Capacity(s),
                                             threshold, maxCount - listing.patterns.size());
    listing.complete = listing.complete && fillings.complete;
    for (auto& counts : fillings.counts) listing.patterns.push_back({s, std::move(counts)});
    if (listing.patterns.size() >= maxCount) {
      listing.complete = false;
      break;
    }
  }
  return listing;
}

std::optional<PatternDuals> PatternMaster::ProvenDuals() const {
  if (!dualsProven_) return std::nullopt;
  const double* duals = lp_->dualRowSolution();
  PatternDuals result;
  for (std::size_t i = 0; i < instance_.items.size(); ++i) {
    // Pricing treats a negative dual as zero, so these are the prices it proved feasible.
    result.items.push_back(std::max(duals[i], 0.0));
    result.value += result.items.back() * static_cast<double>(demand_[i]);
  }
  const double* rowDuals = lp_->dualRowSolution();
  const double costDual = costRow_ >= 0 ? std::min(rowDuals[costRow_], 0.0) : 0.0;
  for (std::size_t s = 0; s < instance_.stocks.size(); ++s) {
    const double limitDual = limitRow_[s] >= 0 ? std::min(rowDuals[limitRow_[s]], 0.0) : 0.0;
    result.stocks.push_back(limitDual + costDual * static_cast<double>(instance_.stocks[s].cost));
    result.objective.push_back(Objective(s));
    if (limits_[s]) result.value += limitDual * static_cast<double>(*limits_[s]);
  }
  if (costLimit_) result.value += costDual * static_cast<double>(*costLimit_);
  return result;
}
