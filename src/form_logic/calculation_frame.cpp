#include "form_logic/form3.h"
#include "form_logic/numbers.h"
#include "reference_data/materials.h"

// Steps every calculator shares: the emptiness test, clearing, and writing volume and mass.

bool TForm3::BeginCalculation(std::string_view name, std::initializer_list<const TEdit*> required,
                              TEdit& volume, TEdit& mass) {
  if (OnCalculatorRun) OnCalculatorRun(name);
  for (const TEdit* field : required) {
    if (field->Empty()) {
      ClearResults(volume, mass);
      return false;
    }
  }
  return true;
}

void TForm3::ClearResults(TEdit& volume, TEdit& mass) {
  volume.SetText("");
  mass.SetText("");
}

namespace {

void WriteMass(double znach, double ro, TEdit& mass) {
  const double massa = StoreDouble(static_cast<Extended>(ro) * znach);
  mass.SetText(ShownValue(massa));
}

}  // namespace

const char* TForm3::MaterialDensityText(const TComboBox& material) {
  return Mat[material.ItemIndex() * MatColumns + 1];
}

void TForm3::ShowMaterialResults(double znach, const TComboBox& material, TEdit& volume,
                                 TEdit& mass) {
  volume.SetText(ShownValue(znach));
  const double ro = ConvertToDouble(MaterialDensityText(material));
  WriteMass(znach, ro, mass);
}

void TForm3::ShowResults(double znach, double ro, TEdit& volume, TEdit& mass) {
  volume.SetText(ShownValue(znach));
  WriteMass(znach, ro, mass);
}
