#include "cutting_plan/plan_json.h"

#include <nlohmann/json.hpp>

namespace {

// Whole millimetres as integers, tenths as the nearest double (36.6), which JSON writes back
// as the shortest text that reads as it.
nlohmann::ordered_json Millimetres(Tenths length) {
  if (length % 10 == 0) return length / 10;
  return static_cast<double>(length) / 10.0;
}

}  // namespace

std::string WritePlanJson(const CutJob& job, const CutPlan& plan) {
  nlohmann::ordered_json patterns = nlohmann::ordered_json::array();
  for (const PlanPattern& pattern : plan.patterns) {
    nlohmann::ordered_json pieces = nlohmann::ordered_json::array();
    for (const PlanPiece& piece : pattern.pieces) {
      pieces.push_back({{"length_mm", Millimetres(piece.length)},
                        {"count", piece.count},
                        {"labels", piece.labels}});
    }
    patterns.push_back({{"stock_mm", Millimetres(pattern.stock)},
                        {"repeat", pattern.repeat},
                        {"pieces", std::move(pieces)},
                        {"offcut_mm", Millimetres(pattern.offcut)},
                        {"offcut_kept", pattern.offcut > 0 &&
                                            pattern.offcut >= job.settings.minOffcut}});
  }
  const nlohmann::ordered_json document = {
      {"bars_used", plan.barsUsed},
      {"stock_total_mm", Millimetres(plan.stockTotal)},
      {"lower_bound", plan.lowerBoundBars},
      {"lower_bound_mm", Millimetres(plan.lowerBoundLength)},
      {"proven_optimal", plan.provenOptimal},
      {"proven_fewest_bars", plan.provenFewestBars},
      {"stopped_by_time_limit", plan.stoppedByTimeLimit},
      {"seconds", plan.seconds},
      {"kerf_mm", Millimetres(job.settings.kerf)},
      {"trim_mm", Millimetres(job.settings.trim)},
      {"min_offcut_mm", Millimetres(job.settings.minOffcut)},
      {"kept_offcut_mm", Millimetres(KeptOffcutTotal(plan, job.settings))},
      {"waste_mm", Millimetres(WasteTotal(plan, job.settings))},
      {"patterns", std::move(patterns)}};
  return document.dump(2) + "\n";
}
