#include "form_logic/form3.h"
#include "reference_data/ibeam.h"

// The I-beam grade list follows the family.

void TForm3::DvutavrTipChange(TObject* Sender) {
  ddv.ClearItems();
  // The family's grades are one run of rows that starts at its first row; the scan stops at
  // the run's end, offering exactly the rows whose code is the family's.
  if (const auto family = core::IBeamFamilyRows(DvutavrTip.ItemIndex())) {
    const int firstRow = family->firstRow;
    const std::string_view code = DvutavrS[firstRow * DvutavrSColumns + 2];
    std::vector<std::string> grades;
    for (int row = firstRow; row < DvutavrSRows && DvutavrS[row * DvutavrSColumns + 2] == code;
         ++row) {
      grades.emplace_back(DvutavrS[row * DvutavrSColumns]);
    }
    ddv.AddItems(grades);
  }
  ddv.SetItemIndex(0);
  CalcDv(Sender);
}
