#include "bill_sheets/sheet_cards_pdf.h"

// Placeholder until the cards are drawn.
Status WriteSheetCardsPdf(const std::vector<SheetGroupPlan>&, const std::string&) {
  return Fail("Карты раскроя листа ещё не готовы");
}

Status WriteSheetCardsPdfAnywhere(const std::vector<SheetGroupPlan>& plans,
                                  const std::string& path) {
  return WriteSheetCardsPdf(plans, path);
}
