/*
 * Computes the figures and short texts that the plan's outputs share. Cuts are planned per
 * pattern, and the areas are then summed from the patterns and those cuts, each multiplied by the
 * pattern's repeat. Areas stay whole numbers of square tenths until a text is made, so rounding
 * happens once, at the end.
 */
#include "sheet_cutting/sheet_plan_totals.h"

#include <map>

#include "foundation/decimal_text.h"

namespace {

using Wide = __int128;

// numerator / denominator rounded half up, for non-negative values.
std::int64_t RoundedQuotient(Wide numerator, Wide denominator) {
  // Adding half the denominator before dividing rounds up from the half: 5 / 2 gives (10 + 2) / 4
  // = 3. The wide type leaves room for the doubling.
  return static_cast<std::int64_t>((2 * numerator + denominator) / (2 * denominator));
}

}  // namespace

// Stops at the first pattern that fails. On success the result has one entry per pattern, so
// callers may index both lists alike.
Expected<std::vector<PatternCuts>> PlanCuts(const SheetJob& job, const SheetPlan& plan) {
  std::vector<PatternCuts> cuts;
  for (std::size_t p = 0; p < plan.patterns.size(); ++p) {
    Expected<PatternCuts> pattern = CutPattern(job, plan.patterns[p]);
    if (!pattern) {
      return Fail("Схема " + IntegerText(static_cast<std::int64_t>(p) + 1) +
                  " не режется: " + pattern.Error());
    }
    cuts.push_back(std::move(*pattern));
  }
  return cuts;
}

std::int64_t SheetArea(const SheetSize& sheet) { return sheet.length * sheet.width; }

std::int64_t PatternPartsArea(const SheetPattern& pattern) {
  std::int64_t area = 0;
  for (const PlacedPart& part : pattern.parts) area += part.length * part.width;
  return area;
}

SheetPlanAreas PlanAreas(const SheetJob& job, const SheetPlan& plan,
                         const std::vector<PatternCuts>& cuts) {
  SheetPlanAreas areas;
  for (std::size_t p = 0; p < plan.patterns.size(); ++p) {
    const SheetPattern& pattern = plan.patterns[p];
    areas.sheets += pattern.repeat * SheetArea(job.sheets[pattern.sheet]);
    areas.parts += pattern.repeat * PatternPartsArea(pattern);
    // A pattern without cuts adds nothing to the kept area, so its offcuts end up in the waste.
    if (p >= cuts.size()) continue;
    for (const WastePiece& piece : cuts[p].waste) {
      if (piece.kept) areas.kept += pattern.repeat * piece.length * piece.width;
    }
  }
  // Taken as the remainder, so parts, kept and waste add up to the sheets exactly.
  areas.waste = areas.sheets - areas.parts - areas.kept;
  return areas;
}

// The factor 1000 gives tenths of a per cent: 1 of 8 is 125, shown as "12,5". It is applied in the
// wide type because a large area times 1000 could overflow 64 bits.
std::string PercentText(std::int64_t part, std::int64_t whole) {
  if (whole <= 0) return FixedText(0, 1);
  return FixedText(RoundedQuotient(static_cast<Wide>(part) * 1000, whole), 1);
}

// A square metre is 100000000 square tenths, so dividing by a million leaves hundredths: 312500000
// gives 312.5, rounded to 313 and shown as "3,13".
std::string SquareMetresText(std::int64_t area) {
  return FixedText(RoundedQuotient(area, 1'000'000), 2);
}

std::string PartSizeText(const SheetPart& part) {
  return MillimetreText(part.length) + " × " + MillimetreText(part.width);
}

std::vector<PartCount> PatternPartCounts(const SheetPattern& pattern) {
  // The map sorts by part number, which gives the job's order however the parts lie: parts 2, 0, 2
  // become one of part 0 and two of part 2.
  std::map<int, std::int64_t> counts;
  for (const PlacedPart& part : pattern.parts) ++counts[part.part];
  std::vector<PartCount> list;
  for (const auto& [part, count] : counts) list.push_back({part, count});
  return list;
}
