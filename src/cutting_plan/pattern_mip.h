#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "cutting_plan/cut_instance.h"
#include "cutting_plan/solve_control.h"

// Small MIPs (CBC) over patterns already generated: how often to cut each. Both only help
// warm-started with the best plan, search at most `maxNodes` nodes, and stop as soon as a plan
// reaches what is known to be the least possible.

struct MipRepeats {
  std::optional<std::vector<std::int64_t>> better;  // better repeats, when found
  bool complete = false;  // no repeats of these patterns do better than the best
};

// Covering the demand within the limits at least cost; stops at a plan costing `bound`.
MipRepeats ImproveByMip(const CutInstance& instance, const std::vector<Pattern>& patterns,
                        const std::vector<std::int64_t>& start, std::int64_t bound,
                        std::int64_t maxNodes, const SolveClock& clock);

// What a plan may not exceed, and what the search for fewer set-ups stops at.
struct SetupTargets {
  std::int64_t cost = 0;       // most total cost
  std::int64_t bars = 0;       // most bars
  bool fewerBars = false;      // fewer bars count before fewer patterns
  std::int64_t leastBars = 0;  // no plan has fewer bars (when fewerBars)
  std::int64_t leastPatterns = 1;
  std::int64_t maxNodes = 0;  // work for the search
  std::int64_t maxIterations = 0;
};

// Covering the demand within the limits, cost and bars, with the fewest bars (when asked) and
// then the fewest distinct patterns: a pattern counts once however often it is cut, and each
// item cut beyond its demand counts as half of one more, since dropping the surplus pieces may
// make a pattern of its own. `start` (repeats of `patterns`, within the targets) starts the search.
// Returns other repeats that count less, or nothing when none was found.
std::optional<std::vector<std::int64_t>> FewerSetupsByMip(const CutInstance& instance,
                                                          const std::vector<Pattern>& patterns,
                                                          const std::vector<std::int64_t>& start,
                                                          const SetupTargets& targets,
                                                          const SolveClock& clock);
