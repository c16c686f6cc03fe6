#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "sheet_cutting/sheet_master.h"
#include "sheet_cutting/sheet_pattern_building.h"

// A column built on a frame, with its part counts.
SheetColumn MakeColumn(const SheetJob& job, const Frame& frame, const FramePattern& pattern);

// A whole plan by one rule: sheet after sheet, each the pattern that covers the most part area
// per unit of cost among the sizes still in stock, repeated as long as the demand left allows.
// Nothing when the limits run out first.
struct ColumnPlan {
  std::vector<SheetColumn> columns;
  std::vector<std::int64_t> repeats;
  bool stoppedByTimeLimit = false;  // a solve within it was cut short by the safety stop
};
// `values` weigh the parts while patterns are built (their areas when empty); the sheet kept
// is always the one covering the most area per unit of cost. `done` is a part of the plan
// already made (its sheets count against the limits), which the plan returned starts with.
std::optional<ColumnPlan> BuildPlanGreedily(const SheetJob& job,
                                            const std::vector<std::vector<Frame>>& frames,
                                            StripChoice rule, std::vector<double> values = {},
                                            std::int64_t* work = nullptr,
                                            const ColumnPlan& done = {});

// The patterns of repeated columns, with parts cut more often than asked taken off (splitting
// a pattern where only some of its sheets must lose one), empty sheets dropped and equal
// patterns merged.
std::vector<SheetPattern> AssemblePatterns(const SheetJob& job,
                                           const std::vector<SheetColumn>& columns,
                                           const std::vector<std::int64_t>& repeats);
