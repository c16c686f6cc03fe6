#pragma once

#include <stdexcept>
#include <string>

// The one exception type of the calculators; its message is the text the user sees.
class CalcError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

CalcError ConversionError(const std::string& text);
CalcError InvalidOperationError();
CalcError OverflowError();

// The error box shows the message with a full stop appended when its last character sorts
// after ".".
std::string ErrorBoxText(const std::string& message);
