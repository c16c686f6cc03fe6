/*
 * Turns finished group plans into Russian text for the reader. GroupSummary builds the lines for
 * one plan, taking the wording on optimality and kept offcuts from the two helpers above it.
 * GroupPlansTable stacks each plan's title, those lines and its pattern rows, and both exports
 * serialise that one table, so CSV and Excel get the same rows. Lengths, masses and costs are only
 * formatted here; they must already be filled in.
 */
#include "bill_cutting/group_plans_table.h"

#include "cutting_plan/plan_xlsx.h"
#include "foundation/decimal_text.h"
#include "plans_common/group_summary_texts.h"
#include "plans_common/plan_figures.h"

namespace {

std::string KeptText(const GroupPlan& plan) {
  return KeptOffcutsText(
      plan.keptOffcuts,
      [](const KeptOffcut& offcut) { return MillimetreText(offcut.length) + " мм"; },
      MillimetreText(plan.keptLength) + " мм", plan.keptGrams);
}

}  // namespace

std::string OptimalityText(const CutPlan& plan) {
  const std::string stopped =
      plan.stoppedByTimeLimit ? "; расчёт остановлен по ограничению времени" : "";
  // The suffix about the time limit is added to every outcome, proven ones included, because the
  // search can be stopped after a proof of length.
  if (plan.provenOptimal && plan.provenFewestBars) return "оптимально (доказано)" + stopped;
  if (plan.provenOptimal) {
    return "оптимально по длине (доказано), число заготовок не меньше " +
           IntegerText(plan.lowerBoundBars) + " шт" + stopped;
  }
  // Reached whenever the length is unproven, even if provenFewestBars is set, so both bounds are
  // printed.
  return "оптимальность не доказана: нижняя оценка " + MillimetreText(plan.lowerBoundLength) +
         " мм (не меньше " + IntegerText(plan.lowerBoundBars) + " шт)" + stopped;
}

std::vector<std::string> GroupSummary(const GroupPlan& plan) {
  std::vector<std::string> lines;
  for (const StockPurchase& purchase : plan.purchases) {
    // purchase.grams is a plain integer that reads 0 when no mass was worked out, so plan.grams
    // decides whether a mass is shown at all.
    lines.push_back("Купить заготовок " + MillimetreText(purchase.stock) +
                    " мм: " + IntegerText(purchase.bars) + " шт" +
                    MassAndCostText(plan.grams ? std::optional(purchase.grams) : std::nullopt,
                                    purchase.costKopecks));
  }
  lines.push_back("Всего: " + IntegerText(plan.plan.barsUsed) + " шт, " +
                  MillimetreText(plan.plan.stockTotal) + " мм" +
                  MassAndCostText(plan.grams, plan.costKopecks));
  if (plan.pricePerTonneKopecks) {
    lines.push_back("Цена: " + GroupedMoneyText(*plan.pricePerTonneKopecks) + " руб/т");
  }
  lines.push_back("Отход: " + PermilleText(plan.wastePermille) + ", " +
                  MillimetreText(plan.wasteLength) + " мм" +
                  MassAndCostText(plan.wasteGrams, std::nullopt));
  lines.push_back(KeptText(plan));
  lines.push_back("План: " + OptimalityText(plan.plan));
  for (const std::string& note : plan.notes) lines.push_back(note);
  return lines;
}

std::vector<PlanTableRow> GroupPlansTable(const std::vector<GroupPlan>& plans) {
  std::vector<PlanTableRow> rows;
  for (const GroupPlan& plan : plans) {
    rows.push_back({PlanTableCell{plan.title, std::nullopt, std::nullopt, true}});
    for (const std::string& line : GroupSummary(plan)) {
      rows.push_back({PlanTableCell{line, std::nullopt, std::nullopt}});
    }
    // The patterns only: the plan table's own totals follow its blank row and the summary
    // above already says them.
    for (PlanTableRow& row : PlanTable(plan.job, plan.plan)) {
      // With rows A, B, blank, totals, only A and B are taken; the blank itself is dropped and the
      // one added below closes the group.
      if (row.empty()) break;
      rows.push_back(std::move(row));
    }
    rows.push_back({});
  }
  return rows;
}

std::string WriteGroupPlansCsv(const std::vector<GroupPlan>& plans) {
  return PlanRowsCsv(GroupPlansTable(plans));
}

Status WriteGroupPlansXlsx(const std::vector<GroupPlan>& plans, const std::string& path) {
  return WritePlanRowsXlsx(GroupPlansTable(plans), path);
}
