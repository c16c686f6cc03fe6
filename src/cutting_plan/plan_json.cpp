/*
 * Builds the plan as one nested JSON document and returns it indented by two spaces, with a
 * newline at the end. The ordered type keeps the keys in the order written here. The kept and
 * wasted totals are worked out from the plan and the job's settings during writing.
 */
#include "cutting_plan/plan_json.h"

#include "cutting_plan/json_millimetres.h"

std::string WritePlanJson(const CutJob& job, const CutPlan& plan) {
  // Made an array outright: a default value is null, and a plan without patterns would be written
  // as null instead of [].
  nlohmann::ordered_json patterns = nlohmann::ordered_json::array();
  for (const PlanPattern& pattern : plan.patterns) {
    nlohmann::ordered_json pieces = nlohmann::ordered_json::array();
    for (const PlanPiece& piece : pattern.pieces) {
      pieces.push_back({{"length_mm", JsonMillimetres(piece.length)},
                        {"count", piece.count},
                        {"labels", piece.labels}});
    }
    // The test against zero matters when minOffcut is 0, since a bar used up completely would
    // otherwise be marked as leaving a kept offcut.
    patterns.push_back({{"stock_mm", JsonMillimetres(pattern.stock)},
                        {"repeat", pattern.repeat},
                        {"pieces", std::move(pieces)},
                        {"offcut_mm", JsonMillimetres(pattern.offcut)},
                        {"offcut_kept", pattern.offcut > 0 &&
                                            pattern.offcut >= job.settings.minOffcut}});
  }
  const nlohmann::ordered_json document = {
      {"bars_used", plan.barsUsed},
      {"stock_total_mm", JsonMillimetres(plan.stockTotal)},
      {"lower_bound", plan.lowerBoundBars},
      {"lower_bound_mm", JsonMillimetres(plan.lowerBoundLength)},
      {"proven_optimal", plan.provenOptimal},
      {"proven_fewest_bars", plan.provenFewestBars},
      {"stopped_by_time_limit", plan.stoppedByTimeLimit},
      {"seconds", plan.seconds},
      {"kerf_mm", JsonMillimetres(job.settings.kerf)},
      {"trim_mm", JsonMillimetres(job.settings.trim)},
      {"min_offcut_mm", JsonMillimetres(job.settings.minOffcut)},
      {"kept_offcut_mm", JsonMillimetres(KeptOffcutTotal(plan, job.settings))},
      {"waste_mm", JsonMillimetres(WasteTotal(plan, job.settings))},
      {"patterns", std::move(patterns)}};
  return document.dump(2) + "\n";
}
