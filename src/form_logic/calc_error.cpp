/*
 * Builds the calculators' error messages and punctuates them for display.
 */
#include "form_logic/calc_error.h"

CalcError ConversionError(const std::string& text) {
  return CalcError("'" + text + "' is not a valid floating point value");
}

CalcError InvalidOperationError() { return CalcError("Invalid floating point operation"); }

CalcError OverflowError() { return CalcError("Floating point overflow"); }

std::string ErrorBoxText(const std::string& message) {
  // The cast keeps UTF-8 bytes above 127 from comparing as negative, so a final Cyrillic letter
  // gets its full stop.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}
