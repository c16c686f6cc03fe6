/*
 * Turns a volume into the volume and mass a page shows. The density reaches the shared template as
 * a callable, so a failing table lookup is caught in the same place as a failing multiplication,
 * after the volume is already set.
 */
#include "form_logic/core_frame.h"

#include <array>

#include "form_logic/calc_error.h"
#include "reference_data/materials.h"

namespace core {

namespace {

template <class Density>
CalcOutcome ResultsWith(double znach, Density density) {
  CalcOutcome outcome;
  outcome.volume = ShownNumberOf(znach);
  outcome.cleared = false;
  try {
    const double ro = density();
    const double massa = StoreDouble(static_cast<Extended>(ro) * znach);
    outcome.mass = ShownNumberOf(massa);
  } catch (const CalcError& error) {
    outcome.massError = error.what();
  }
  return outcome;
}

}  // namespace

const char* MaterialDensityText(int materialRow) { return Mat[materialRow * MatColumns + 1]; }

// materialRow must lie in 0 to MatRows - 1. If a cell fails to convert, the static stays
// uninitialised, the error leaves this call, and the next call converts the table again.
double MaterialDensity(int materialRow) {
  // Each density cell converts to the same double every time: convert each once.
  static const std::array<double, MatRows> densities = [] {
    std::array<double, MatRows> converted{};
    for (int row = 0; row < MatRows; ++row)
      converted[row] = ConvertToDouble(MaterialDensityText(row));
    return converted;
  }();
  return densities[static_cast<std::size_t>(materialRow)];
}

CalcOutcome MaterialResults(double znach, int materialRow) {
  return ResultsWith(znach, [materialRow] { return MaterialDensity(materialRow); });
}

CalcOutcome Results(double znach, double ro) {
  return ResultsWith(znach, [ro] { return ro; });
}

}  // namespace core
