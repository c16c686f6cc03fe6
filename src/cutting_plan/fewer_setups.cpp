#include "cutting_plan/fewer_setups.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "cutting_plan/pattern_mip.h"
#include "cutting_plan/plan_assembly.h"

namespace {

// Stock cost, bars, distinct patterns: what is compared, in that order.
std::tuple<std::int64_t, std::int64_t, std::int64_t> Counts(const CutInstance& instance,
                                                            const RepeatedPatterns& plan) {
  std::int64_t bars = 0;
  for (std::int64_t repeat : plan.repeats) bars += repeat;
  return {PlanCost(instance, plan.patterns, plan.repeats), bars,
          static_cast<std::int64_t>(plan.patterns.size())};
}

std::int64_t MostAsked(const CutInstance& instance) {
  std::int64_t most = 1;
  for (const CutItem& item : instance.items) most = std::max(most, item.demand);
  return most;
}

// No plan has fewer distinct patterns: each holds so many items at most, and is cut no more
// often than its items are asked for.
std::int64_t LeastPatterns(const CutInstance& instance, std::int64_t leastBars) {
  // The most distinct items one bar holds: the lightest first.
  std::vector<std::int64_t> weights;
  for (std::size_t i = 0; i < instance.items.size(); ++i) weights.push_back(instance.Weight(i));
  std::sort(weights.begin(), weights.end());
  std::int64_t perBar = 1;
  for (std::size_t s = 0; s < instance.stocks.size(); ++s) {
    if (!instance.stocks[s].Available()) continue;
    std::int64_t room = instance.Capacity(s), fit = 0;
    for (std::int64_t weight : weights) {
      if (weight > room) break;
      room -= weight;
      ++fit;
    }
    perBar = std::max(perBar, fit);
  }
  const auto items = static_cast<std::int64_t>(instance.items.size());
  const std::int64_t mostAsked = MostAsked(instance);
  return std::max(
      {std::int64_t{1}, (items + perBar - 1) / perBar, (leastBars + mostAsked - 1) / mostAsked});
}

// Enough for a few hundred patterns; more seldom finds fewer (on the published sets and the
// workshop jobs, 20,000 iterations found no plan with fewer set-ups than 8,000 do). An iteration
// costs more the more items there are, so beyond 250 items the iterations shrink to keep the
// work alike.
constexpr std::int64_t kSearchNodes = 100;
constexpr std::int64_t kSearchIterations = 8'000;
constexpr std::int64_t kSearchItemIterations = 2'000'000;
// Patterns the search chooses from: the plan's, those made to repeat, then generated ones.
constexpr std::size_t kMostPoolPatterns = 600;

// Repeats for which patterns are made, spread out when there are more.
constexpr std::size_t kMostRepeatKinds = 48;

std::vector<std::int64_t> RepeatKinds(std::int64_t top) {
  std::vector<std::int64_t> repeats;
  const double step = std::max(1.0, static_cast<double>(top - 1) / kMostRepeatKinds);
  for (double r = 2; r <= static_cast<double>(top); r += step) {
    repeats.push_back(static_cast<std::int64_t>(r));
  }
  return repeats;
}

// Patterns made to be cut r times: each item at most its demand over r (rounded down, or up),
// longest pieces first. Column generation prices patterns for the LP, which are seldom the
// ones a plan of few set-ups repeats.
std::vector<Pattern> RepeatablePatterns(const CutInstance& instance, std::int64_t bars) {
  const std::vector<std::int64_t> repeats = RepeatKinds(std::min(bars, MostAsked(instance)));
  std::vector<Pattern> made;
  for (std::size_t s = 0; s < instance.stocks.size(); ++s) {
    if (!instance.stocks[s].Available()) continue;
    for (std::int64_t r : repeats) {
      for (std::int64_t up : {0, 1}) {
        Pattern pattern{s, PatternCounts(instance.items.size())};
        std::int64_t room = instance.Capacity(s), pieces = 0;
        for (std::size_t i = 0; i < instance.items.size(); ++i) {
          const std::int64_t most = (instance.items[i].demand + up * (r - 1)) / r;
          const std::int64_t count = std::min(most, room / instance.Weight(i));
          pattern.counts.Set(i, count);
          room -= count * instance.Weight(i);
          pieces += count;
        }
        if (pieces > 0) made.push_back(std::move(pattern));
      }
    }
  }
  return made;
}

}  // namespace

RepeatedPatterns FewerSetups(const CutInstance& instance, const std::vector<Pattern>& generated,
                             RepeatedPatterns plan, std::int64_t leastBars,
                             const SolveClock& clock) {
  const auto [cost, bars, distinct] = Counts(instance, plan);
  SetupTargets targets;
  targets.cost = cost;
  targets.bars = bars;
  targets.leastBars = leastBars;
  targets.fewerBars = bars > targets.leastBars;
  targets.leastPatterns = LeastPatterns(instance, targets.leastBars);
  targets.maxNodes = kSearchNodes;
  targets.maxIterations = std::min(
      kSearchIterations, kSearchItemIterations / static_cast<std::int64_t>(instance.items.size()));
  if (!targets.fewerBars && distinct <= targets.leastPatterns) return plan;

  // The plan's patterns first, then those made to repeat, then every other generated one.
  std::vector<Pattern> pool = plan.patterns;
  std::set<std::pair<std::size_t, PatternCounts>> known;
  for (const Pattern& pattern : pool) known.emplace(pattern.stock, pattern.counts);
  std::vector<Pattern> candidates = RepeatablePatterns(instance, bars);
  candidates.insert(candidates.end(), generated.begin(), generated.end());
  for (Pattern& pattern : candidates) {
    if (pool.size() >= kMostPoolPatterns) break;
    if (known.emplace(pattern.stock, pattern.counts).second) {
      pool.push_back(std::move(pattern));
    }
  }
  std::vector<std::int64_t> start = plan.repeats;
  start.resize(pool.size(), 0);
  const auto found = FewerSetupsByMip(instance, pool, start, targets, clock);
  if (!found) return plan;
  RepeatedPatterns better = NetPlan(instance, pool, *found);
  // Dropping surplus pieces may split a pattern after all; keep what counts less.
  return Counts(instance, better) < Counts(instance, plan) ? better : plan;
}
