/*
 * Computes lower bounds on the cost and number of sheets a job needs, without building any layout.
 * With one sheet size it transforms part sizes by pairs of functions, one per side, and keeps the
 * strongest area bound that results. With several sizes it uses plain area: the cheapest cost per
 * area for the cost, the largest sheet for the count. Divisions round up, since a bound on whole
 * units may be raised to the next integer.
 */
#include "sheet_cutting/sheet_bounds.h"

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

namespace {

using Wide = __int128;

// A dual feasible function on one side of the sheet: sizes 0..capacity onto 0..scale.
struct SideFunction {
  std::function<std::int64_t(std::int64_t)> apply;
  std::int64_t scale = 0;
};

// Every function keeps one promise: sizes that fit side by side within the capacity map to values
// that sum to at most `scale`. The first is the identity, which gives the plain area bound.
std::vector<SideFunction> SideFunctions(std::int64_t capacity,
                                        const std::set<std::int64_t>& sizes) {
  std::vector<SideFunction> functions;
  functions.push_back({[](std::int64_t x) { return x; }, capacity});
  for (const std::int64_t lambda : sizes) {
    if (lambda < 1 || 2 * lambda > capacity) continue;
    functions.push_back({[capacity, lambda](std::int64_t x) -> std::int64_t {
                           // With capacity 100 and lambda 30, a size of 75 counts as 100 because
                           // nothing of 30 or more fits beside it, 20 counts as 0, and 50 stays
                           // 50.
                           if (x > capacity - lambda) return capacity;
                           return x < lambda ? 0 : x;
                         },
                         capacity});
  }
  for (std::int64_t k = 1; k <= 20; ++k) {
    functions.push_back({[capacity, k](std::int64_t x) -> std::int64_t {
                           const Wide scaled = static_cast<Wide>(k + 1) * x;
                           // For k = 1 and capacity 100, a size of 60 maps to the full 100,
                           // exactly 50 stays 50, and 40 maps to 0. Exact multiples need their own
                           // case: rounding 50 up to 100 would deny that two of them fit.
                           if (scaled % capacity == 0) return x * k;
                           return static_cast<std::int64_t>(scaled / capacity) * capacity;
                         },
                         k* capacity});
  }
  return functions;
}

struct Orientation {
  std::int64_t x = 0, y = 0;
};

std::int64_t OneSizeBound(const SheetJob& job) {
  const SheetSettings& settings = job.settings;
  const SheetSize& sheet = job.sheets.front();
  // A kerf is added to each part and once to the usable side, because n parts in a row need only n
  // - 1 cuts between them. With 1000 usable and a kerf of 5, three parts of 330 take 3 * 335 =
  // 1005, which just fits 1005.
  const std::int64_t capacityX = sheet.length - 2 * settings.trim + settings.kerf;
  const std::int64_t capacityY = sheet.width - 2 * settings.trim + settings.kerf;
  std::vector<std::vector<Orientation>> parts;
  std::set<std::int64_t> sizesX, sizesY;
  for (const SheetPart& part : job.parts) {
    std::vector<Orientation> ways;
    const std::int64_t l = part.length + settings.kerf, w = part.width + settings.kerf;
    if (l <= capacityX && w <= capacityY) ways.push_back({l, w});
    if (part.mayRotate && w <= capacityX && l <= capacityY) ways.push_back({w, l});
    for (const Orientation& way : ways) {
      sizesX.insert(way.x);
      sizesY.insert(way.y);
    }
    parts.push_back(ways);
  }
  const std::vector<SideFunction> onX = SideFunctions(capacityX, sizesX);
  const std::vector<SideFunction> onY = SideFunctions(capacityY, sizesY);
  std::int64_t best = 0;
  for (const SideFunction& fx : onX) {
    for (const SideFunction& fy : onY) {
      Wide total = 0;
      for (std::size_t p = 0; p < parts.size(); ++p) {
        Wide least = -1;
        for (const Orientation& way : parts[p]) {
          const Wide area = static_cast<Wide>(fx.apply(way.x)) * fy.apply(way.y);
          // A part that may turn counts with its smaller area, so the bound holds whichever way it
          // is laid.
          if (least < 0 || area < least) least = area;
        }
        total += least * job.parts[p].count;
      }
      const Wide bin = static_cast<Wide>(fx.scale) * fy.scale;
      // Each pair of functions gives a valid bound by itself, so the largest may be taken.
      best = std::max(best, static_cast<std::int64_t>((total + bin - 1) / bin));
    }
  }
  return best;
}

}  // namespace

SheetBounds SheetLowerBounds(const SheetJob& job) {
  const SheetSettings& settings = job.settings;
  if (job.sheets.size() == 1) {
    const std::int64_t sheets = OneSizeBound(job);
    return {sheets * SheetCost(job, job.sheets.front()), sheets};
  }
  // The cheapest cost per unit of usable area, as a fraction cost / area.
  Wide bestCost = 0, bestArea = 0, largestArea = 0;
  for (const SheetSize& sheet : job.sheets) {
    const Wide area = static_cast<Wide>(sheet.length - 2 * settings.trim + settings.kerf) *
                      (sheet.width - 2 * settings.trim + settings.kerf);
    const Wide cost = SheetCost(job, sheet);
    // Compares cost / area by cross-multiplying in 128 bits: cost 900 for area 200 beats 500 for
    // 100, as 900 * 100 is less than 500 * 200.
    if (bestArea == 0 || cost * bestArea < bestCost * area) {
      bestCost = cost;
      bestArea = area;
    }
    largestArea = std::max(largestArea, area);
  }
  Wide partsArea = 0;
  for (const SheetPart& part : job.parts) {
    partsArea +=
        static_cast<Wide>(part.length + settings.kerf) * (part.width + settings.kerf) * part.count;
  }
  // The two bounds are independent and may rest on different sheet sizes, the cheapest per area
  // and the largest.
  return {static_cast<std::int64_t>((partsArea * bestCost + bestArea - 1) / bestArea),
          static_cast<std::int64_t>((partsArea + largestArea - 1) / largestArea)};
}
