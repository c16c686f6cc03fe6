// Renders the "Раскрой листа" window for a sample bill after its plan is made, and writes the
// cutting cards of that plan: OUTPUT_FOLDER/sheet-plan-window.png and sheet-cards.pdf (turn the
// PDF into pictures with pdftoppm). Runs on any Qt platform; offscreen needs no display.

#include "bill_sheets/sheet_cards_pdf.h"
#include "render_plan_window.h"
#include "sheet_plan_window/sheet_plan_window.h"

namespace {

ItemInputs Sheet(std::string material, std::string length, std::string width, std::string thickness,
                 std::string count, std::optional<std::int64_t> price) {
  return {PageId::Strip,
          std::move(material),
          "",
          0,
          {{FieldId::ll, std::move(length)},
           {FieldId::al, std::move(width)},
           {FieldId::bl, std::move(thickness)}},
          std::move(count),
          price};
}

BillOfMaterials SampleBill() {
  BillOfMaterials bill;
  const auto steel = [](std::string length, std::string width, std::string count) {
    return Sheet("Сталь Ст 3", std::move(length), std::move(width), "6", std::move(count),
                 9'500'000);
  };
  bill.Add(steel("1,2", "800", "5"));
  bill.Add(steel("0,6", "400", "9"));
  bill.Add(steel("2,4", "300", "4"));
  bill.Add({PageId::RoundTube,
            "Сталь Ст 3",
            "",
            0,
            {{FieldId::l, "2"}, {FieldId::d1, "50"}, {FieldId::d2, "57"}},
            "4",
            8'500'000});
  bill.Add(Sheet("Алюминий АД1", "1", "500", "2", "6", 32'000'000));
  bill.Add(Sheet("Алюминий АД1", "0,35", "250", "2", "12", 32'000'000));
  return bill;
}

}  // namespace

int main(int argc, char** argv) {
  return RenderPlanWindow<SheetPlanWindow>(argc, argv, "render_sheet_plan", SampleBill,
                                           QSize(1100, 900), "sheet-plan-window.png",
                                           "sheet-cards.pdf", WriteSheetCardsPdf);
}
