/*
 * Tries to improve finished patterns by laying out the same parts again with each strip rule on
 * each frame of the pattern's sheet. A candidate must hold exactly the same part counts, and it
 * replaces the pattern only when its score is strictly higher. Scores come from actually cutting
 * the layout and measuring its waste.
 */
#include "sheet_cutting/offcut_layout.h"

#include <utility>

#include "sheet_cutting/sheet_cuts.h"
#include "sheet_cutting/sheet_pattern_building.h"

namespace {

constexpr StripChoice kRules[] = {StripChoice::Tallest, StripChoice::Densest, StripChoice::Fullest,
                                  StripChoice::Knapsack};

// Kept offcut area, then the largest piece of waste: the larger the better.
std::pair<double, double> OffcutScore(const SheetJob& job, const SheetPattern& pattern) {
  const Expected<PatternCuts> cuts = CutPattern(job, pattern);
  // A layout that cannot be cut scores below any real one, whose figures are at least zero, so it
  // never replaces a pattern.
  if (!cuts) return {-1, -1};
  double kept = 0, largest = 0;
  for (const WastePiece& piece : cuts->waste) {
    const double area = static_cast<double>(piece.length) * static_cast<double>(piece.width);
    if (piece.kept) kept += area;
    largest = std::max(largest, area);
  }
  // Pairs compare by the first figure, then the second: (500, 900) beats (400, 2000), and the
  // largest piece decides only between equal kept areas.
  return {kept, largest};
}

std::vector<std::int64_t> Counts(const SheetJob& job, const SheetPattern& pattern) {
  std::vector<std::int64_t> counts(job.parts.size(), 0);
  for (const PlacedPart& part : pattern.parts) ++counts[part.part];
  return counts;
}

}  // namespace

void PreferLargerOffcuts(const SheetJob& job, const std::vector<std::vector<Frame>>& frames,
                         std::vector<SheetPattern>& patterns) {
  std::vector<double> areas;
  for (const SheetPart& part : job.parts) {
    areas.push_back(static_cast<double>(part.length) * static_cast<double>(part.width));
  }
  for (SheetPattern& pattern : patterns) {
    const std::vector<std::int64_t> counts = Counts(job, pattern);
    std::pair<double, double> best = OffcutScore(job, pattern);
    for (const Frame& frame : frames[pattern.sheet]) {
      for (const StripChoice rule : kRules) {
        SheetPattern layout = PlacePattern(
            job, frame, BuildSheetPattern(frame, areas, counts, job.settings.stages, rule));
        // A rule may fail to fit every part on the frame; such a layout would leave the plan
        // short.
        if (Counts(job, layout) != counts) continue;
        const std::pair<double, double> score = OffcutScore(job, layout);
        if (score > best) {
          best = score;
          // The repeat count is copied before the pattern is overwritten, so the plan still cuts
          // the same number of sheets.
          layout.repeat = pattern.repeat;
          pattern = std::move(layout);
        }
      }
    }
  }
}
