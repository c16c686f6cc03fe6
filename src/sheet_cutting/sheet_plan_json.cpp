/*
 * Turns a cutting plan into one JSON document, with the job's parts and sheet sizes beside the
 * patterns that use them. WriteSheetPlanJson gets the cuts first and gives up with their error if
 * a pattern cannot be cut; the same cuts then feed both the area totals and PatternJson. Helpers
 * build the nested lists, and the text is made in a single dump at the end. Keys come out in the
 * order they are listed here, since the JSON type is the ordered one.
 */
#include "sheet_cutting/sheet_plan_json.h"

#include "cutting_plan/json_millimetres.h"
#include "foundation/writable_text.h"
#include "sheet_cutting/sheet_plan_totals.h"

namespace {

using Json = nlohmann::ordered_json;

// Square tenths as square millimetres: whole ones as integers, else to the hundredth.
Json SquareMillimetres(std::int64_t area) {
  // There are 100 square tenths to the square millimetre: 1200 is written as the integer 12, 1250
  // as 12.5.
  if (area % 100 == 0) return area / 100;
  return static_cast<double>(area) / 100.0;
}

// An absent value is written as null, so the key is there in either case.
template <class T>
Json OrNull(const std::optional<T>& value) {
  return value ? Json(*value) : Json(nullptr);
}

const char* FirstCutName(FirstCut firstCut) {
  switch (firstCut) {
    case FirstCut::AlongLength:
      return "along";
    case FirstCut::AcrossLength:
      return "across";
    case FirstCut::Either:
      // Either leaves the switch and shares the return below, which also serves a value outside
      // the enumeration.
      break;
  }
  return "either";
}

// One size with a cost is enough to make the whole job priced; this decides below whether the
// plan's cost and bound are reported as money or as area.
bool Priced(const SheetJob& job) {
  for (const SheetSize& sheet : job.sheets) {
    if (sheet.cost) return true;
  }
  return false;
}

Json PartsJson(const SheetJob& job) {
  // Started as an array so that a job with no parts gives [] and not null.
  Json parts = Json::array();
  for (std::size_t i = 0; i < job.parts.size(); ++i) {
    const SheetPart& part = job.parts[i];
    // Every inner pair begins with a string, which is how the library knows to make an object of
    // the list. Rows count from 1, and PatternJson refers to parts by the same numbers.
    parts.push_back({{"row", i + 1},
                     {"length_mm", JsonMillimetres(part.length)},
                     {"width_mm", JsonMillimetres(part.width)},
                     {"count", part.count},
                     {"label", WritableText(part.label)},
                     {"may_rotate", part.mayRotate}});
  }
  return parts;
}

// Lists the sizes in the job's order, those the plan leaves unused too, with 0 sheets used.
Json SheetsJson(const SheetJob& job, const SheetPlan& plan) {
  Json sheets = Json::array();
  for (std::size_t s = 0; s < job.sheets.size(); ++s) {
    const SheetSize& sheet = job.sheets[s];
    std::int64_t used = 0;
    for (const SheetPattern& pattern : plan.patterns) {
      if (pattern.sheet == static_cast<int>(s)) used += pattern.repeat;
    }
    sheets.push_back({{"length_mm", JsonMillimetres(sheet.length)},
                      {"width_mm", JsonMillimetres(sheet.width)},
                      {"limit", OrNull(sheet.limit)},
                      {"cost", OrNull(sheet.cost)},
                      {"sheets_used", used}});
  }
  return sheets;
}

// `cuts` must be those of this very pattern. Lengths and widths of the placed parts are as they
// lie on the sheet, so for a rotated part they differ from the job's row; the lists describe one
// sheet, and `repeat` says how many are cut so.
Json PatternJson(const SheetJob& job, const SheetPattern& pattern, const PatternCuts& cuts) {
  const SheetSize& sheet = job.sheets[pattern.sheet];
  Json parts = Json::array();
  for (const PlacedPart& placed : pattern.parts) {
    parts.push_back({{"row", placed.part + 1},
                     {"label", WritableText(job.parts[placed.part].label)},
                     {"x_mm", JsonMillimetres(placed.x)},
                     {"y_mm", JsonMillimetres(placed.y)},
                     {"length_mm", JsonMillimetres(placed.length)},
                     {"width_mm", JsonMillimetres(placed.width)},
                     {"rotated", placed.rotated}});
  }
  Json cutList = Json::array();
  for (const GuillotineCut& cut : cuts.cuts) {
    cutList.push_back({{"number", cut.number},
                       {"stage", cut.stage},
                       {"direction", cut.alongLength ? "along" : "across"},
                       {"position_mm", JsonMillimetres(cut.position)},
                       {"from_mm", JsonMillimetres(cut.from)},
                       {"to_mm", JsonMillimetres(cut.to)}});
  }
  Json waste = Json::array();
  for (const WastePiece& piece : cuts.waste) {
    waste.push_back({{"x_mm", JsonMillimetres(piece.x)},
                     {"y_mm", JsonMillimetres(piece.y)},
                     {"length_mm", JsonMillimetres(piece.length)},
                     {"width_mm", JsonMillimetres(piece.width)},
                     {"kept", piece.kept}});
  }
  return {{"sheet_length_mm", JsonMillimetres(sheet.length)},
          {"sheet_width_mm", JsonMillimetres(sheet.width)},
          {"repeat", pattern.repeat},
          {"stages_used", cuts.stagesUsed},
          {"parts", std::move(parts)},
          {"cuts", std::move(cutList)},
          {"waste", std::move(waste)}};
}

}  // namespace

Expected<std::string> WriteSheetPlanJson(const SheetJob& job, const SheetPlan& plan) {
  const Expected<std::vector<PatternCuts>> cuts = PlanCuts(job, plan);
  if (!cuts) return Fail(cuts.Error());
  const SheetPlanAreas areas = PlanAreas(job, plan, *cuts);
  const bool priced = Priced(job);
  const SheetSettings& settings = job.settings;
  Json patterns = Json::array();
  for (std::size_t p = 0; p < plan.patterns.size(); ++p) {
    // The cuts are in the plan's order, so one index serves both lists.
    patterns.push_back(PatternJson(job, plan.patterns[p], (*cuts)[p]));
  }
  // lowerBoundCost holds money in a priced job and square tenths otherwise. It is therefore
  // written under one of two keys, with null under the other: an unpriced bound of 5000000 becomes
  // lower_bound_area_mm2 50000, and lower_bound_cost is null.
  const Json document = {
      {"sheets_used", plan.sheetsUsed},
      {"lower_bound", plan.lowerBoundSheets},
      {"area_mm2", SquareMillimetres(areas.sheets)},
      {"lower_bound_area_mm2", priced ? Json(nullptr) : SquareMillimetres(plan.lowerBoundCost)},
      {"cost", priced ? Json(plan.cost) : Json(nullptr)},
      {"lower_bound_cost", priced ? Json(plan.lowerBoundCost) : Json(nullptr)},
      {"proven_optimal", plan.provenOptimal},
      {"stopped_by_time_limit", plan.stoppedByTimeLimit},
      {"seconds", plan.seconds},
      {"kerf_mm", JsonMillimetres(settings.kerf)},
      {"trim_mm", JsonMillimetres(settings.trim)},
      {"stages", settings.stages},
      {"first_cut", FirstCutName(settings.firstCut)},
      {"keep_length_mm", JsonMillimetres(settings.keepLength)},
      {"keep_width_mm", JsonMillimetres(settings.keepWidth)},
      {"parts_area_mm2", SquareMillimetres(areas.parts)},
      {"kept_area_mm2", SquareMillimetres(areas.kept)},
      {"waste_area_mm2", SquareMillimetres(areas.waste)},
      {"parts", PartsJson(job)},
      {"sheets", SheetsJson(job, plan)},
      {"patterns", std::move(patterns)}};
  // The labels were made writable above; should any other text be no UTF-8, it is written
  // with replacement characters rather than failing.
  return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}
