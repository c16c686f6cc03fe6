#pragma once

#include <cstdint>
#include <vector>

#include "sheet_cutting/sheet_frame.h"

// Builds one sheet pattern of high value: strip by strip, each strip the most valuable row of
// parts along it (a knapsack), in three stages topped up with parts stacked over the shorter
// ones. Values are per part (areas for a first plan, dual prices for column generation); no
// part is used more often than its cap. Different rules give different patterns for the pool.
// `work` counts the knapsack cells filled.

enum class StripChoice {
  Tallest,   // the tallest part left sets each strip's height, as a saw operator would
  Densest,   // the strip of the most value per unit of height
  Fullest,   // the strip of the most value
  Knapsack,  // the best strip of every height, then the best choice of strips up the sheet
};

FramePattern BuildSheetPattern(const Frame& frame, const std::vector<double>& values,
                               std::vector<std::int64_t> caps, int stages, StripChoice rule,
                               std::int64_t* work = nullptr);
