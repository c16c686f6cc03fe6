#pragma once

#include <cstdint>
#include <string>

#include "form_logic/extended.h"

// Field text <-> number, with the decimal comma whatever the locale.

// Converts a field text. Throws the conversion error for a text that does not match the
// number syntax or whose value lies beyond the extended range.
Extended ConvertText(const std::string& text);

// Rounds to double as a store does; throws the overflow error when the value leaves the
// double range.
double StoreDouble(Extended value);

// Passes a finite extended result; overflow and invalid results raise their errors, as the
// unmasked x87 exceptions would.
Extended CheckedExtended(Extended value);

// ConvertText followed by StoreDouble: how a calculator reads an input.
double ConvertToDouble(const std::string& text);

// The result text: rounded to thousandths (ties to even on the exact product with 1000),
// then the general format. Throws the invalid-operation error outside the int64 range.
std::string ShownValue(Extended value);

// A result as the page shows it, with the exact number of thousandths it was rounded to.
struct ShownNumber {
  std::string text;
  std::int64_t thousandths = 0;
  friend bool operator==(const ShownNumber& a, const ShownNumber& b) {
    return a.text == b.text && a.thousandths == b.thousandths;
  }
};
// ShownValue with its thousandths.
ShownNumber ShownNumberOf(Extended value);

// General format with 15 significant digits, trailing zeros removed and a decimal comma;
// scientific notation above 15 integer digits and below 0.00001 in magnitude. A value that
// is not finite raises the overflow or invalid-operation error.
std::string FormatGeneral(Extended value);
