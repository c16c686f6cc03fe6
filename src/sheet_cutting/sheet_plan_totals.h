#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sheet_cutting/sheet_cuts.h"
#include "sheet_cutting/sheet_model.h"

// What the plan's outputs say alike: each pattern's cuts, the areas bought, cut and left over,
// and the texts of parts and areas (a sheet's is SheetSizeText in sheet_model.h). Areas are in
// square tenths of a millimetre (100 to the mm²).

// The cuts of every pattern, in the plan's order; fails naming a pattern that cannot be cut.
Expected<std::vector<PatternCuts>> PlanCuts(const SheetJob& job, const SheetPlan& plan);

struct SheetPlanAreas {
  std::int64_t sheets = 0;  // of the sheets bought
  std::int64_t parts = 0;
  std::int64_t kept = 0;   // offcuts worth keeping
  std::int64_t waste = 0;  // the rest: trims, kerfs and pieces too small to keep
};

std::int64_t SheetArea(const SheetSize& sheet);
// The parts of one sheet cut this way.
std::int64_t PatternPartsArea(const SheetPattern& pattern);
SheetPlanAreas PlanAreas(const SheetJob& job, const SheetPlan& plan,
                         const std::vector<PatternCuts>& cuts);

// part / whole in tenths of a per cent, rounded half up ("12,3"); 0 for no whole.
std::string PercentText(std::int64_t part, std::int64_t whole);
// An area in square metres to the hundredth, rounded half up ("4,50").
std::string SquareMetresText(std::int64_t area);

// "600 × 400": the part's length, then its width, as the parts' file gives them.
std::string PartSizeText(const SheetPart& part);

// Each part of the job cut from one sheet of the pattern, with how many: in the job's order.
struct PartCount {
  int part = 0;
  std::int64_t count = 0;
};
std::vector<PartCount> PatternPartCounts(const SheetPattern& pattern);
