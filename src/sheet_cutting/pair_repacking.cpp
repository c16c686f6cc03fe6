/*
 * Builds new candidate columns from pairs of columns already in a plan. Each pair's part counts
 * are added up, packed onto one frame, and what is left over is packed onto a second sheet of the
 * same frame. Every frame and rule is tried, and the resulting columns are collected without
 * choosing among them.
 */
#include "sheet_cutting/pair_repacking.h"

#include <algorithm>

#include "sheet_cutting/sheet_plan_assembly.h"

namespace {

constexpr StripChoice kRules[] = {StripChoice::Tallest, StripChoice::Densest, StripChoice::Fullest};

bool Empty(const std::vector<std::int64_t>& counts) {
  return std::all_of(counts.begin(), counts.end(), [](std::int64_t n) { return n == 0; });
}

}  // namespace

std::vector<SheetColumn> RepackPairs(const SheetJob& job,
                                     const std::vector<std::vector<Frame>>& frames,
                                     const std::vector<SheetColumn>& planColumns,
                                     const std::vector<std::int64_t>& repeats, std::int64_t& work,
                                     std::int64_t workLimit) {
  std::vector<double> areas;
  for (const SheetPart& part : job.parts) {
    areas.push_back(static_cast<double>(part.length) * static_cast<double>(part.width));
  }
  std::vector<SheetColumn> found;
  for (std::size_t a = 0; a < planColumns.size(); ++a) {
    for (std::size_t b = a; b < planColumns.size(); ++b) {
      // Starting b at a visits each pair once; a column pairs with itself only if the plan cuts it
      // at least twice, as otherwise there is no second sheet to merge.
      if (a == b && repeats[a] < 2) continue;
      std::vector<std::int64_t> both = planColumns[a].counts;
      for (std::size_t p = 0; p < both.size(); ++p) both[p] += planColumns[b].counts[p];
      for (const std::vector<Frame>& sizeFrames : frames) {
        for (const Frame& frame : sizeFrames) {
          for (const StripChoice rule : kRules) {
            // The limit is tested before each attempt, so the work may pass it by one attempt; the
            // columns found so far are still returned.
            if (work > workLimit) return found;
            const SheetColumn full =
                MakeColumn(job, frame,
                           BuildSheetPattern(frame, areas, both, job.settings.stages, rule, &work));
            if (Empty(full.counts)) continue;
            std::vector<std::int64_t> rest = both;
            // With {4, 2} wanted and {3, 2} placed, {1, 0} goes on to the second sheet.
            for (std::size_t p = 0; p < rest.size(); ++p) rest[p] -= full.counts[p];
            found.push_back(full);
            if (Empty(rest)) continue;
            const SheetColumn second =
                MakeColumn(job, frame,
                           BuildSheetPattern(frame, areas, rest, job.settings.stages, rule, &work));
            // The second column may hold only some of the rest: each column is a candidate on its
            // own, not half of a fixed pair.
            if (!Empty(second.counts)) found.push_back(second);
          }
        }
      }
    }
  }
  return found;
}
