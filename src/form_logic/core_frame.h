#pragma once

#include <initializer_list>
#include <string>

#include "form_logic/calculation_core.h"

// Steps of the calculation frame that every calculator shares.
namespace core {

// True when any of the texts is empty: the results are then cleared.
inline bool AnyEmpty(std::initializer_list<const std::string*> texts) {
  for (const std::string* text : texts) {
    if (text->empty()) return true;
  }
  return false;
}

// The volume as stored, then the mass formed with the density; a fault in the mass comes
// after the volume is shown.
CalcOutcome Results(double znach, double ro);
const char* MaterialDensityText(int materialRow);
// The material row's density cell as a stored double.
double MaterialDensity(int materialRow);
// Results with the density of a material row.
CalcOutcome MaterialResults(double znach, int materialRow);

}  // namespace core
