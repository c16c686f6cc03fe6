/*
 * Builds a plan greedily, column by column, and turns chosen columns with their repeats into a
 * final list of patterns. A column pairs a placed pattern with the number of each part in it, so
 * demand can be tallied without walking the placements. BuildPlanGreedily carries on from the
 * columns in `done`, tracking the parts left and the stock, and returns nothing if parts remain
 * that no pattern covers. AssemblePatterns removes parts made beyond the order, splitting patterns
 * where needed, and merges equal ones. Both need columns and repeats to run in parallel.
 */
#include "sheet_cutting/sheet_plan_assembly.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace {

std::vector<double> PartAreas(const SheetJob& job) {
  std::vector<double> areas;
  for (const SheetPart& part : job.parts) {
    areas.push_back(static_cast<double>(part.length) * static_cast<double>(part.width));
  }
  return areas;
}

// Takes one placed copy of the part off the pattern: the last one placed.
void TakeOff(SheetPattern& pattern, int part) {
  // The index is compared before it is lowered, so the unsigned count ends after 0 without
  // wrapping. A part that is not on the pattern leaves it unchanged.
  for (std::size_t i = pattern.parts.size(); i-- > 0;) {
    if (pattern.parts[i].part == part) {
      pattern.parts.erase(pattern.parts.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

// Two placements are the same only if all of these agree; AssemblePatterns compares whole patterns
// by them.
auto PlacementKey(const PlacedPart& p) {
  return std::make_tuple(p.part, p.x, p.y, p.length, p.width, p.rotated);
}

}  // namespace

SheetColumn MakeColumn(const SheetJob& job, const Frame& frame, const FramePattern& pattern) {
  return {PlacePattern(job, frame, pattern), PartCounts(job, frame, pattern)};
}

std::optional<ColumnPlan> BuildPlanGreedily(const SheetJob& job,
                                            const std::vector<std::vector<Frame>>& frames,
                                            StripChoice rule, std::vector<double> values,
                                            std::int64_t* work, const ColumnPlan& done) {
  const std::vector<double> areas = PartAreas(job);
  if (values.empty()) values = areas;
  std::vector<std::int64_t> left;
  for (const SheetPart& part : job.parts) left.push_back(part.count);
  std::vector<std::optional<std::int64_t>> stock;
  for (const SheetSize& sheet : job.sheets) stock.push_back(sheet.limit);
  for (std::size_t c = 0; c < done.columns.size(); ++c) {
    const SheetColumn& column = done.columns[c];
    for (std::size_t p = 0; p < left.size(); ++p) {
      // Columns already done may make more than was ordered. Without the clamp a negative
      // remainder would never equal 0, and the loop below could not see that it is finished.
      left[p] = std::max<std::int64_t>(0, left[p] - done.repeats[c] * column.counts[p]);
    }
    if (stock[column.pattern.sheet]) *stock[column.pattern.sheet] -= done.repeats[c];
  }
  ColumnPlan plan = done;
  for (;;) {
    if (std::all_of(left.begin(), left.end(), [](std::int64_t n) { return n == 0; })) break;
    std::optional<SheetColumn> best;
    double bestScore = -1;
    for (std::size_t s = 0; s < frames.size(); ++s) {
      if (stock[s] && *stock[s] == 0) continue;
      // A sheet may be priced at 0, so the floor keeps the division below defined; such a sheet
      // then scores far above priced ones.
      const double cost =
          std::max<double>(1e-9, static_cast<double>(SheetCost(job, job.sheets[s])));
      for (const Frame& frame : frames[s]) {
        SheetColumn column = MakeColumn(
            job, frame, BuildSheetPattern(frame, values, left, job.settings.stages, rule, work));
        double covered = 0;
        for (std::size_t p = 0; p < left.size(); ++p) {
          covered += areas[p] * static_cast<double>(column.counts[p]);
        }
        // `values` steer how a pattern is filled, but patterns are compared by part area per cost.
        // For unpriced sheets that is the share of the sheet used: 360 million of 450 million
        // square tenths scores 0.8. Empty patterns are left out.
        if (covered > 0 && covered / cost > bestScore * (1 + 1e-12)) {
          bestScore = covered / cost;
          best = std::move(column);
        }
      }
    }
    if (!best) return std::nullopt;
    // The pattern is repeated as often as stock and demand allow. With 10 of a part left and 3 per
    // sheet it repeats 3 times, leaving 1 for a later round; a stock of 2 would hold it to 2.
    std::int64_t repeat = stock[best->pattern.sheet].value_or(INT64_MAX);
    for (std::size_t p = 0; p < left.size(); ++p) {
      if (best->counts[p] > 0) repeat = std::min(repeat, left[p] / best->counts[p]);
    }
    repeat = std::max<std::int64_t>(repeat, 1);
    for (std::size_t p = 0; p < left.size(); ++p) {
      left[p] = std::max<std::int64_t>(0, left[p] - repeat * best->counts[p]);
    }
    if (stock[best->pattern.sheet]) *stock[best->pattern.sheet] -= repeat;
    plan.columns.push_back(std::move(*best));
    plan.repeats.push_back(repeat);
  }
  return plan;
}

std::vector<SheetPattern> AssemblePatterns(const SheetJob& job,
                                           const std::vector<SheetColumn>& columns,
                                           const std::vector<std::int64_t>& repeats) {
  // Starts at minus the order, so once all columns are added a positive number is what was made
  // too many.
  std::vector<std::int64_t> surplus;
  for (const SheetPart& part : job.parts) surplus.push_back(-part.count);
  std::vector<SheetPattern> patterns;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (repeats[c] <= 0) continue;
    SheetPattern pattern = columns[c].pattern;
    pattern.repeat = repeats[c];
    patterns.push_back(pattern);
    for (std::size_t p = 0; p < surplus.size(); ++p) {
      surplus[p] += repeats[c] * columns[c].counts[p];
    }
  }
  // Surplus comes off the patterns found last: those the MIP added on top. A pattern split in
  // two is looked at again as two, since the sheets split off may hold surplus of other parts.
  std::vector<std::size_t> order;
  for (std::size_t i = patterns.size(); i-- > 0;) order.push_back(i);
  for (std::size_t k = 0; k < order.size(); ++k) {
    const std::size_t i = order[k];
    for (std::size_t p = 0; p < surplus.size(); ++p) {
      const int part = static_cast<int>(p);
      for (;;) {
        // Taken anew on each pass, because push_back below may move the vector's elements and
        // leave an older reference dangling.
        SheetPattern& pattern = patterns[i];
        const bool holds =
            std::any_of(pattern.parts.begin(), pattern.parts.end(),
                        [&](const PlacedPart& placed) { return placed.part == part; });
        if (surplus[p] <= 0 || !holds) break;
        // Taking a copy off a pattern removes one on each of its sheets. With a surplus of 7 and 5
        // repeats, one copy goes and 2 are left over; if the pattern holds another, it splits into
        // 3 sheets that keep it and 2 without it.
        if (surplus[p] >= pattern.repeat) {
          surplus[p] -= pattern.repeat;
          TakeOff(pattern, part);
        } else {
          SheetPattern lighter = pattern;
          lighter.repeat = surplus[p];
          TakeOff(lighter, part);
          pattern.repeat -= surplus[p];
          surplus[p] = 0;
          patterns.push_back(lighter);
          order.push_back(patterns.size() - 1);
        }
      }
    }
  }
  std::map<std::pair<int, std::vector<std::tuple<int, Tenths, Tenths, Tenths, Tenths, bool>>>,
           std::int64_t>
      merged;
  std::vector<SheetPattern> distinct;
  for (SheetPattern& pattern : patterns) {
    // A pattern that has lost all its parts is dropped, which saves its sheets.
    if (pattern.parts.empty()) continue;
    std::vector<std::tuple<int, Tenths, Tenths, Tenths, Tenths, bool>> key;
    for (const PlacedPart& placed : pattern.parts) key.push_back(PlacementKey(placed));
    // Sorting makes the key independent of the order in which parts were placed. The map gives the
    // pattern's index in `distinct`, so equal layouts on the same sheet size add up their repeats.
    std::sort(key.begin(), key.end());
    const auto [it, fresh] =
        merged.insert({{pattern.sheet, key}, static_cast<std::int64_t>(distinct.size())});
    if (fresh) {
      distinct.push_back(pattern);
    } else {
      distinct[it->second].repeat += pattern.repeat;
    }
  }
  std::stable_sort(distinct.begin(), distinct.end(),
                   [](const SheetPattern& a, const SheetPattern& b) {
                     // The repeats are swapped between the two sides, so sheets go in ascending
                     // order and, within a size, the most repeated pattern comes first.
                     return std::tie(a.sheet, b.repeat) < std::tie(b.sheet, a.repeat);
                   });
  return distinct;
}
