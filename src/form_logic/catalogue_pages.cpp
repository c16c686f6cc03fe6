#include "form_logic/form3.h"
#include "form_logic/numbers.h"
#include "reference_data/densities.h"
#include "reference_data/ibeam.h"
#include "reference_data/rebar_channel.h"

// Rebar, channel and I-beam: the cross-section comes from a catalogue, the density is fixed.

namespace {

// The I-beam family list, item by item: which rows of DvutavrS it offers and its density.
struct IBeamFamily {
  const char* code;
  int firstRow;
  double density;
};
constexpr IBeamFamily kIBeamFamilies[] = {
    {"0", SteelRunStart, Ves},           {"1", EqualFlangeRunStart, VesAl},
    {"1", EqualFlangeRunStart, VesMg},   {"2", UnequalFlangeRunStart, VesAl},
    {"2", UnequalFlangeRunStart, VesMg},
};
constexpr int kIBeamFamilyCount = sizeof kIBeamFamilies / sizeof kIBeamFamilies[0];

const IBeamFamily* FamilyAt(int itemIndex) {
  return itemIndex >= 0 && itemIndex < kIBeamFamilyCount ? &kIBeamFamilies[itemIndex] : nullptr;
}

}  // namespace

void TForm3::RunCatalogueFrame(std::string_view name, TEdit& length, TEdit& count, bool hasProfiles,
                               const std::function<const char*()>& areaText, double ro,
                               TEdit& volume, TEdit& mass) {
  if (!BeginCalculation(name, {&length, &count}, volume, mass)) return;
  if (!hasProfiles) {
    ClearResults(volume, mass);
    return;
  }
  const double lz = ConvertToDouble(length.Text());
  const double nz = ConvertToDouble(count.Text());
  const double area = ConvertToDouble(areaText());
  const double znach = StoreDouble(static_cast<Extended>(nz) * lz * area);
  ShowResults(znach, ro, volume, mass);
}

void TForm3::CalcA(TObject*) {
  RunCatalogueFrame(
      "CalcA", la, na, true, [this] { return Arm[da.ItemIndex() * ArmColumns + 1]; }, Ves, va, ma);
}

void TForm3::CalcShvel(TObject*) {
  RunCatalogueFrame(
      "CalcShvel", lshvel, nshvel, true,
      [this] { return Shvel[sshvel.ItemIndex() * ShvelColumns + 1]; }, Ves, vshvel, mshvel);
}

void TForm3::CalcDv(TObject*) {
  // An index outside the family list leaves the grade list empty, so the family is only
  // dereferenced when there are grades.
  const IBeamFamily* family = FamilyAt(DvutavrTip.ItemIndex());
  const bool hasGrades = ddv.ItemCount() > 0 && family != nullptr;
  RunCatalogueFrame(
      "CalcDv", ldv, ndv, hasGrades,
      [&] { return DvutavrS[(family->firstRow + ddv.ItemIndex()) * DvutavrSColumns + 1]; },
      hasGrades ? family->density : 0, vdv, mdv);
}

void TForm3::DvutavrTipChange(TObject* Sender) {
  ddv.ClearItems();
  const IBeamFamily* family = FamilyAt(DvutavrTip.ItemIndex());
  const std::string code = family ? family->code : "";
  for (int row = 0; row < DvutavrSRows; ++row) {
    if (DvutavrS[row * DvutavrSColumns + 2] == code) ddv.AddItem(DvutavrS[row * DvutavrSColumns]);
  }
  ddv.SetItemIndex(0);
  CalcDv(Sender);
}
