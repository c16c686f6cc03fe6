/*
 * Builds a whole plan by laying the parts out once on a frame with ample room across, then
 * dividing the resulting strips among real sheets. The packing step sees only heights and how many
 * strips share each one, so the strips themselves wait in a map by height and are handed out at
 * the end, one sheet at a time. The result is empty when there are too many parts or the packing
 * fails.
 */
#include "sheet_cutting/strip_plan.h"

#include <map>

#include "cutting_plan/cut_solver.h"
#include "cutting_plan/first_fit.h"

namespace {

constexpr std::int64_t kMostParts = 2000;

}  // namespace

std::optional<ColumnPlan> BuildPlanByStrips(const SheetJob& job, const Frame& frame,
                                            StripChoice rule, const std::vector<double>& values,
                                            std::int64_t* work, const SolveOptions& options,
                                            bool exactPacking) {
  std::int64_t parts = 0;
  Frame endless = frame;
  endless.across = 0;
  std::vector<std::int64_t> caps;
  for (const SheetPart& part : job.parts) {
    parts += part.count;
    caps.push_back(part.count);
  }
  if (parts > kMostParts) return std::nullopt;
  for (const FrameItem& item : frame.items) {
    // Adds up as if each piece had a strip to itself, the most room the items could need: an item
    // of 500 with count 2 and one of 300 with count 3 give 1900.
    endless.across += item.across * job.parts[item.part].count;
  }
  const FramePattern all =
      BuildSheetPattern(endless, values, caps, job.settings.stages, rule, work);

  // Points into all.strips, so that pattern must stay alive and unchanged until the strips are
  // handed out. Heights 300, 500, 300 become two strips under 300 and one under 500.
  std::map<Tenths, std::vector<const FrameStrip*>> byHeight;
  for (const FrameStrip& strip : all.strips) byHeight[strip.height].push_back(&strip);
  CutJob bars;
  for (const auto& [height, strips] : byHeight) {
    bars.pieces.push_back({height, static_cast<std::int64_t>(strips.size()), ""});
  }
  bars.stock.push_back({frame.across, std::nullopt});
  // Each sheet as the strip heights it takes, and how many sheets take them.
  std::vector<std::vector<std::pair<Tenths, std::int64_t>>> bins;
  std::vector<std::int64_t> binRepeats;
  bool stopped = false;
  if (!exactPacking) {
    const CutInstance instance = GroupJob(bars);
    std::vector<std::int64_t> demand;
    for (const CutItem& item : instance.items) demand.push_back(item.demand);
    const std::optional<RepeatedPatterns> packed =
        FirstFitDecreasing(instance, demand, {std::nullopt});
    if (!packed) return std::nullopt;
    for (std::size_t p = 0; p < packed->patterns.size(); ++p) {
      std::vector<std::pair<Tenths, std::int64_t>> bin;
      for (std::size_t i = 0; i < instance.items.size(); ++i) {
        const std::int64_t count = packed->patterns[p].counts[i];
        if (count > 0) bin.push_back({instance.items[i].length, count});
      }
      bins.push_back(bin);
      binRepeats.push_back(packed->repeats[p]);
    }
  } else {
    const Expected<CutPlan> packed = SolveCutPlan(bars, options);
    if (!packed) return std::nullopt;
    // Only the exact branch can set this; first-fit leaves it false.
    stopped = packed->stoppedByTimeLimit;
    for (const PlanPattern& bar : packed->patterns) {
      std::vector<std::pair<Tenths, std::int64_t>> bin;
      for (const PlanPiece& piece : bar.pieces) bin.push_back({piece.length, piece.count});
      bins.push_back(bin);
      binRepeats.push_back(bar.repeat);
    }
  }

  ColumnPlan plan;
  plan.stoppedByTimeLimit = stopped;
  for (std::size_t b = 0; b < bins.size(); ++b) {
    // Repeats are unrolled because strips of equal height may hold different parts. A bin of two
    // strips of 300 repeated 3 times draws six strips, two per copy, and each copy becomes its own
    // column with repeat 1.
    for (std::int64_t copy = 0; copy < binRepeats[b]; ++copy) {
      FramePattern sheet;
      for (const auto& [length, count] : bins[b]) {
        std::vector<const FrameStrip*>& left = byHeight[length];
        // Stops early if the packing asks for more strips of a height than remain, so none is used
        // twice.
        for (std::int64_t k = 0; k < count && !left.empty(); ++k) {
          sheet.strips.push_back(*left.back());
          left.pop_back();
        }
      }
      if (sheet.strips.empty()) continue;
      plan.columns.push_back(MakeColumn(job, frame, sheet));
      plan.repeats.push_back(1);
    }
  }
  return plan;
}
