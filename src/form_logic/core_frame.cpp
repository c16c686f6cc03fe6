#include "form_logic/core_frame.h"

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

CalcOutcome Results(double znach, const char* densityText) {
  return ResultsWith(znach, [densityText] { return ConvertToDouble(densityText); });
}

CalcOutcome Results(double znach, double ro) {
  return ResultsWith(znach, [ro] { return ro; });
}

}  // namespace core
