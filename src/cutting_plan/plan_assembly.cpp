#include "cutting_plan/plan_assembly.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string_view>

namespace {

using PatternKey = std::pair<std::size_t, PatternCounts>;

// Removes `surplus` pieces of item i from bars of the patterns. From a pattern of that item
// alone, whole bars' worth first (those bars are not bought), then the rest from one more bar.
// From a pattern with other pieces, evenly from all its bars and one more from as many bars as
// are left over: one new pattern at most, none when the surplus divides evenly.
void DropSurplus(std::map<PatternKey, std::int64_t>& plan, std::size_t item, std::int64_t surplus) {
  std::vector<std::pair<PatternKey, std::int64_t>> entries(plan.begin(), plan.end());
  for (const auto& entry : entries) {
    const PatternKey& key = entry.first;
    const std::int64_t perBar = key.second[item];
    const std::int64_t repeat = plan[key];
    if (surplus == 0 || perBar == 0 || repeat == 0) continue;
    PatternKey fewer = key;
    const bool alone = key.second.HeldItems().size() == 1;
    if (!alone) {
      const std::int64_t taken = std::min(surplus, perBar * repeat);
      fewer.second.Add(item, -(taken / repeat));
      plan[key] -= repeat;
      plan[fewer] += repeat - taken % repeat;
      if (taken % repeat > 0) {
        PatternKey oneMore = fewer;
        oneMore.second.Add(item, -1);
        plan[oneMore] += taken % repeat;
      }
      surplus -= taken;
      continue;
    }
    const std::int64_t wholeBars = std::min(repeat, surplus / perBar);
    if (wholeBars > 0) {
      plan[key] -= wholeBars;  // those bars are left empty
      surplus -= wholeBars * perBar;
    }
    if (surplus > 0 && surplus < perBar && plan[key] > 0) {
      fewer.second.Add(item, -surplus);
      plan[key] -= 1;
      plan[fewer] += 1;
      surplus = 0;
    }
  }
}

// Among plans of equal stock length, fewer bars are better: two bars whose pieces fit together
// on one bar of a stock as long as both are cut from that one instead.
void MergeBarPairs(const CutInstance& instance, std::map<PatternKey, std::int64_t>& plan) {
  std::vector<std::int64_t> spare(instance.stocks.size(), INT64_MAX);
  for (std::size_t s = 0; s < instance.stocks.size(); ++s) {
    if (!instance.stocks[s].limit) continue;
    spare[s] = *instance.stocks[s].limit;
    for (const auto& [key, repeat] : plan) spare[s] -= key.first == s ? repeat : 0;
  }
  for (bool merged = true; merged;) {
    merged = false;
    for (auto a = plan.begin(); a != plan.end() && !merged; ++a) {
      for (auto b = a; b != plan.end() && !merged; ++b) {
        const std::int64_t pairs = a == b ? a->second / 2 : std::min(a->second, b->second);
        if (pairs <= 0) continue;
        const Tenths length =
            instance.stocks[a->first.first].length + instance.stocks[b->first.first].length;
        for (std::size_t s = 0; s < instance.stocks.size() && !merged; ++s) {
          if (instance.stocks[s].length != length || spare[s] <= 0) continue;
          Pattern joined{s, a->first.second};
          for (const auto& [item, count] : b->first.second) joined.counts.Add(item, count);
          if (!PatternFits(instance, joined)) continue;
          const std::int64_t times = std::min(pairs, spare[s]);
          for (std::size_t used : {s, a->first.first, b->first.first}) {
            if (!instance.stocks[used].limit) continue;
            spare[used] += used == s ? -times : times;
          }
          a->second -= times;
          b->second -= times;
          plan[{s, joined.counts}] += times;
          merged = true;
        }
      }
    }
  }
}

}  // namespace

RepeatedPatterns NetPlan(const CutInstance& instance, const std::vector<Pattern>& patterns,
                         const std::vector<std::int64_t>& repeats) {
  std::map<PatternKey, std::int64_t> plan;
  for (std::size_t p = 0; p < patterns.size() && p < repeats.size(); ++p) {
    if (repeats[p] > 0) plan[{patterns[p].stock, patterns[p].counts}] += repeats[p];
  }
  // Dropping the surplus of one item leaves what the others cut as it was.
  std::vector<std::int64_t> cut(instance.items.size(), 0);
  for (const auto& [key, repeat] : plan) {
    for (const auto& [item, count] : key.second) cut[item] += count * repeat;
  }
  for (std::size_t i = 0; i < instance.items.size(); ++i) {
    if (cut[i] > instance.items[i].demand) DropSurplus(plan, i, cut[i] - instance.items[i].demand);
  }
  // Bars left with no piece are not bought.
  for (auto it = plan.begin(); it != plan.end();) {
    it = it->first.second.Empty() || it->second <= 0 ? plan.erase(it) : std::next(it);
  }
  MergeBarPairs(instance, plan);
  RepeatedPatterns net;
  while (!plan.empty()) {
    auto node = plan.extract(plan.begin());
    if (node.mapped() <= 0) continue;
    net.patterns.push_back({node.key().first, std::move(node.key().second)});
    net.repeats.push_back(node.mapped());
  }
  return net;
}

std::vector<PlanPattern> AssemblePatterns(const CutJob& job, const CutInstance& instance,
                                          const std::vector<Pattern>& patterns,
                                          const std::vector<std::int64_t>& repeats) {
  const RepeatedPatterns net = NetPlan(instance, patterns, repeats);
  // Each length's labels in the order the job first gives them, each once.
  std::map<Tenths, std::vector<std::string>> labels;
  std::set<std::pair<Tenths, std::string_view>> labelled;
  for (const PieceDemand& piece : job.pieces) {
    auto& list = labels[piece.length];
    if (!piece.label.empty() && labelled.emplace(piece.length, piece.label).second) {
      list.push_back(piece.label);
    }
  }
  std::vector<PlanPattern> result;
  for (std::size_t p = 0; p < net.patterns.size(); ++p) {
    PlanPattern pattern;
    pattern.stock = instance.stocks[net.patterns[p].stock].length;
    pattern.repeat = net.repeats[p];
    Tenths piecesLength = 0;
    std::int64_t pieceCount = 0;
    for (const auto& [item, count] : net.patterns[p].counts) {
      const Tenths length = instance.items[item].length;
      pattern.pieces.push_back({length, count, labels[length]});
      piecesLength += length * count;
      pieceCount += count;
    }
    pattern.offcut = OffcutLength(pattern.stock, piecesLength, pieceCount, job.settings);
    result.push_back(std::move(pattern));
  }
  std::sort(result.begin(), result.end(), [](const PlanPattern& a, const PlanPattern& b) {
    if (a.stock != b.stock) return a.stock > b.stock;
    if (a.offcut != b.offcut) return a.offcut < b.offcut;
    return a.repeat > b.repeat;
  });
  return result;
}
