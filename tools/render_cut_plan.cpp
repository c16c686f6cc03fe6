// Renders the "Раскрой" window for a sample bill after its plan is made, and writes the
// cutting cards of that plan: OUTPUT_FOLDER/cut-plan-window.png and cut-cards.pdf (turn the PDF
// into pictures with pdftoppm). Runs on any Qt platform; offscreen needs no display.

#include "bill_cutting/cut_cards_pdf.h"
#include "cut_plan_window/cut_plan_window.h"
#include "render_plan_window.h"

namespace {

ItemInputs Row(PageId page, std::string profile, std::vector<SizeEntry> sizes, std::string count,
               std::optional<std::int64_t> price = std::nullopt) {
  return {page, std::move(profile), "", 0, std::move(sizes), std::move(count), price};
}

BillOfMaterials SampleBill() {
  BillOfMaterials bill;
  const auto tube = [](std::string length, std::string count) {
    return Row(PageId::RoundTube, "Сталь Ст 3",
               {{FieldId::l, std::move(length)}, {FieldId::d1, "50"}, {FieldId::d2, "57"}},
               std::move(count), 8'500'000);
  };
  bill.Add(tube("1,45", "37"));
  bill.Add(tube("2,3", "12"));
  bill.Add(tube("0,8", "20"));
  const auto profile = [](std::string length, std::string count) {
    return Row(PageId::RectangularTube, "Сталь Ст 3",
               {{FieldId::lprof, std::move(length)},
                {FieldId::aprof, "40"},
                {FieldId::bprof, "20"},
                {FieldId::hprof, "2"}},
               std::move(count), 9'200'000);
  };
  bill.Add(profile("2,75", "16"));
  bill.Add(profile("1,2", "10"));
  bill.Add(
      Row(PageId::Rebar, ProfileItems(PageId::Rebar)[3], {{FieldId::la, "3,1"}}, "24", 6'700'000));
  return bill;
}

}  // namespace

int main(int argc, char** argv) {
  return RenderPlanWindow<CutPlanWindow>(argc, argv, "render_cut_plan", SampleBill,
                                         QSize(1100, 820), "cut-plan-window.png", "cut-cards.pdf",
                                         WriteCutCardsPdf);
}
