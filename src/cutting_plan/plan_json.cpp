/*
 * Builds the plan's JSON document in memory and returns it as indented text ending in a newline.
 * Patterns with their pieces are built first, then moved into the document after the totals and
 * settings. Ordered JSON keeps the keys in the order given here.
 */
#include "cutting_plan/plan_json.h"

#include "cutting_plan/json_millimetres.h"
#include "foundation/writable_text.h"

namespace {

// The pieces' labels are the user's; whatever bytes they hold, the file is UTF-8.
nlohmann::ordered_json Labels(const std::vector<std::string>& labels) {
  // Starting from an explicit array makes a piece without labels give [] and not null; the arrays
  // below start the same way.
  nlohmann::ordered_json written = nlohmann::ordered_json::array();
  for (const std::string& label : labels) written.push_back(WritableText(label));
  return written;
}

}  // namespace

std::string WritePlanJson(const CutJob& job, const CutPlan& plan) {
  nlohmann::ordered_json patterns = nlohmann::ordered_json::array();
  for (const PlanPattern& pattern : plan.patterns) {
    nlohmann::ordered_json pieces = nlohmann::ordered_json::array();
    for (const PlanPiece& piece : pattern.pieces) {
      pieces.push_back({{"length_mm", JsonMillimetres(piece.length)},
                        {"count", piece.count},
                        {"labels", Labels(piece.labels)}});
    }
    // An offcut is kept from the minimum length up. The test above zero matters when the minimum
    // is 0: a bar cut with nothing left would otherwise be marked as having a kept offcut.
    patterns.push_back(
        {{"stock_mm", JsonMillimetres(pattern.stock)},
         {"repeat", pattern.repeat},
         {"pieces", std::move(pieces)},
         {"offcut_mm", JsonMillimetres(pattern.offcut)},
         {"offcut_kept", pattern.offcut > 0 && pattern.offcut >= job.settings.minOffcut}});
  }
  // Kept offcut and waste are worked out here from the plan and the job's settings, while the
  // bars, bounds and flags are copied from the plan as they stand.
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
  // The labels were made writable above; should any other text be no UTF-8, it is written
  // with replacement characters rather than aborting.
  return document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}
