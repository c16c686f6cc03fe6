/*
 * Words a group's plan as the summary lines that the cards and the exported tables both show.
 * SheetGroupSummary sets the order of the lines and leaves the offcuts, the sheet counts and the
 * verdict on optimality to the other functions.
 */
#include "bill_sheets/sheet_group_summary.h"

#include <algorithm>

#include "bill_sheets/sheet_sizes.h"
#include "foundation/decimal_text.h"
#include "plans_common/group_summary_texts.h"
#include "plans_common/plan_figures.h"

namespace {

std::string KeptText(const SheetGroupPlan& plan) {
  return KeptOffcutsText(
      plan.keptOffcuts,
      [](const KeptSheetOffcut& offcut) {
        return OffcutSizeText(offcut.length, offcut.width) + " мм";
      },
      SquareMetresUnitText(plan.keptArea), plan.keptGrams);
}

// Tells what the plan's lower bound is measured in: a cost once at least one sheet has one,
// otherwise an area.
bool Priced(const SheetJob& job) {
  return std::any_of(job.sheets.begin(), job.sheets.end(),
                     [](const SheetSize& sheet) { return sheet.cost.has_value(); });
}

}  // namespace

// Russian number agreement: 1 and 21 take "лист", 2 to 4 and 22 take "листа", the rest "листов".
// The last two digits are looked at first because 11 to 14 take "листов" in spite of their last
// digit.
std::string SheetCountText(std::int64_t sheets) {
  const std::int64_t lastTwo = sheets % 100;
  const std::int64_t last = sheets % 10;
  const char* word = "листов";
  if (lastTwo < 11 || lastTwo > 14) {
    if (last == 1) word = "лист";
    if (last >= 2 && last <= 4) word = "листа";
  }
  return GroupedIntegerText(sheets) + " " + word;
}

// The time limit is mentioned with either verdict, since the two flags are independent: a plan may
// be marked both proven and stopped.
std::string SheetOptimalityText(const SheetJob& job, const SheetPlan& plan) {
  const std::string stopped =
      plan.stoppedByTimeLimit ? "; расчёт остановлен по ограничению времени" : "";
  if (plan.provenOptimal) return "оптимально (доказано)" + stopped;
  const std::string bound =
      Priced(job) ? "стоимость не меньше " + IntegerText(plan.lowerBoundCost)
                  : "не меньше " + SquareMetresUnitText(plan.lowerBoundCost) + " листа";
  return "оптимальность не доказана: нижняя оценка — " + bound + ", " +
         SheetCountText(plan.lowerBoundSheets) + stopped;
}

std::vector<std::string> SheetGroupSummary(const SheetGroupPlan& plan) {
  std::vector<std::string> lines;
  for (const SheetPurchase& purchase : plan.purchases) {
    lines.push_back("Купить листов " + SheetMillimetres(purchase.length, purchase.width) + ": " +
                    IntegerText(purchase.sheets) + " шт" +
                    MassAndCostText(purchase.grams, purchase.costKopecks));
  }
  lines.push_back("Всего: " + SheetCountText(plan.plan.sheetsUsed) + ", " +
                  SquareMetresUnitText(plan.boughtArea) +
                  MassAndCostText(plan.grams, plan.costKopecks));
  if (plan.pricePerTonneKopecks) {
    lines.push_back("Цена: " + GroupedMoneyText(*plan.pricePerTonneKopecks) + " руб/т");
  }
  // Waste is given a mass but no cost. The mass is empty when the plan was only described and not
  // priced.
  lines.push_back("Отход: " + PermilleText(plan.wastePermille) + ", " +
                  SquareMetresUnitText(plan.wasteArea) +
                  MassAndCostText(plan.wasteGrams, std::nullopt));
  lines.push_back(KeptText(plan));
  lines.push_back("План: " + SheetOptimalityText(plan.job, plan.plan));
  // Notes come last, in the order the plan holds them.
  for (const std::string& note : plan.notes) lines.push_back(note);
  return lines;
}
