#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cutting_plan/cut_model.h"
#include "foundation/expected.h"

// A sheet-cutting job and its plan. Sizes are whole tenths of a millimetre, as for bars.
//
// Geometry: a sheet lies with its length along x and its width along y; (0, 0) is a corner.
// A part's length runs along the sheet's length unless the part is rotated. The edge trim
// comes off all four edges (it includes its own cut). Parts are cut by guillotine cuts in
// stages: the first stage cuts the whole (trimmed) sheet into strips, the second cuts each
// strip across into pieces, the third cuts those across again; a part left larger than its
// piece after the last stage is trimmed by one more cut. A cut is `kerf` wide. Widening every
// part and the trimmed sheet by one kerf turns this into cutting without kerf, exactly.

enum class FirstCut {
  AlongLength,   // first cuts run along the sheet's length: strips as long as the sheet
  AcrossLength,  // first cuts run across: strips as wide as the sheet
  Either,
};

struct SheetPart {
  Tenths length = 0;
  Tenths width = 0;
  std::int64_t count = 0;
  std::string label;      // may be empty
  bool mayRotate = true;  // false: the part's length must run along the sheet's length
};

struct SheetSize {
  Tenths length = 0;
  Tenths width = 0;
  std::optional<std::int64_t> limit;  // sheets available; none means as many as needed
  // What one sheet costs, in any whole unit shared by all sizes of the job (kopecks, say).
  // None on every size: the sheet's area is its cost, so the plan buys the least area.
  std::optional<std::int64_t> cost;
};

struct SheetSettings {
  Tenths kerf = 0;
  Tenths trim = 0;  // off every edge of the sheet
  int stages = 3;   // 2 or 3
  FirstCut firstCut = FirstCut::Either;
  // A piece of waste at least this large (either way round) is a kept offcut (деловой
  // остаток); zero on both keeps none.
  Tenths keepLength = 0;
  Tenths keepWidth = 0;
};

struct SheetJob {
  std::vector<SheetPart> parts;
  std::vector<SheetSize> sheets;
  SheetSettings settings;
};

// The longest side of a sheet or part, and the largest kerf, trim or offcut (100 m): every
// area, count and total then stays exact in 64-bit integers and in the LP's doubles.
inline constexpr Tenths kLongestSheetSide = 1'000'000;

// The inputs make sense: parts and sheets exist, sizes and counts are positive and in range,
// the settings leave room, and every part fits some sheet (the message names a part that
// fits none). Limits are checked by the solver.
Status CheckSheetJob(const SheetJob& job);

// A part as messages name it: "400 × 200 «косынка»", or its row when it has no label.
std::string SheetPartText(const SheetPart& part, std::size_t index);
// A sheet size as messages name it: width × length, "1500 × 3000".
std::string SheetSizeText(const SheetSize& sheet);

// What a sheet of this size costs in the plan's objective: its cost, or else its area in
// square tenths.
std::int64_t SheetCost(const SheetJob& job, const SheetSize& sheet);

// Whether a part (length × width, or rotated) fits a sheet at all, trim and kerf counted.
bool PartFitsSheet(const SheetPart& part, const SheetSize& sheet, const SheetSettings& settings);

struct PlacedPart {
  int part = 0;       // index into SheetJob::parts
  Tenths x = 0;       // from the sheet's corner along its length
  Tenths y = 0;       // along its width
  Tenths length = 0;  // extent along x, as placed
  Tenths width = 0;   // extent along y, as placed
  bool rotated = false;
};

// One way of cutting a sheet, repeated on `repeat` sheets.
struct SheetPattern {
  int sheet = 0;  // index into SheetJob::sheets
  std::int64_t repeat = 0;
  std::vector<PlacedPart> parts;
};

struct SheetPlan {
  std::vector<SheetPattern> patterns;
  std::int64_t sheetsUsed = 0;
  std::int64_t cost = 0;              // sum of SheetCost over the sheets used
  std::int64_t lowerBoundCost = 0;    // no plan costs less
  std::int64_t lowerBoundSheets = 0;  // no plan uses fewer sheets
  bool provenOptimal = false;         // cost == lowerBoundCost
  bool stoppedByTimeLimit = false;    // the safety time limit cut the search short
  double seconds = 0;
};

// A plan's totals from its patterns.
std::int64_t SheetsUsed(const std::vector<SheetPattern>& patterns);
std::int64_t PlanCost(const SheetJob& job, const std::vector<SheetPattern>& patterns);
