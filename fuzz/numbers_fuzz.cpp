// Fuzzes the field text <-> number conversions against an independent model of the number
// syntax: a regular expression for the shape, plain code for the exponent digit limit and
// quadruple precision for the exact value.

#include <quadmath.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

#include "form_logic/calc_error.h"
#include "form_logic/numbers.h"

namespace {

// Longer texts add nothing new, and the error bounds below assume at most this many digits.
constexpr std::size_t kMaxInput = 128;

std::string Printable(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out;
}

std::string Show(Extended x) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.21Lg", x);
  return buffer;
}

std::string Show(__float128 q) {
  char buffer[64];
  quadmath_snprintf(buffer, sizeof buffer, "%.36Qg", q);
  return buffer;
}

[[noreturn]] void Fail(const char* what, const std::string& input, const std::string& detail) {
  std::fprintf(stderr, "\nnumbers_fuzz: %s\n  input: \"%s\"\n  %s\n", what,
               Printable(input).c_str(), detail.c_str());
  std::fflush(stderr);
  std::abort();
}

// What the syntax says about a text: whether it converts and, if so, its exact value.
struct Model {
  bool accepted = false;
  bool negative = false;
  __float128 magnitude = 0;  // correctly rounded to quadruple; infinite when far too large
};

Model Expect(const std::string& text) {
  // Spaces, sign, digits, optional comma and digits (one of the two present), optional
  // exponent, spaces.
  static const std::regex syntax(
      " *([+-]?)(?=[0-9,])([0-9]*)(?:,([0-9]*))?(?:[Ee]([+-]?)([0-9]+))? *");
  std::smatch m;
  Model model;
  if (!std::regex_match(text, m, syntax)) return model;

  // Exponent digits are taken only while the running exponent is below 500; a digit left
  // over makes the text fail.
  int exponent = 0;
  for (char c : m[5].str()) {
    if (exponent >= 500) return model;
    exponent = exponent * 10 + (c - '0');
  }
  if (m[4].str() == "-") exponent = -exponent;

  model.accepted = true;
  model.negative = m[1].str() == "-";
  const std::string integer = m[2].str().empty() ? "0" : m[2].str();
  const std::string fraction = m[3].str().empty() ? "0" : m[3].str();
  const std::string decimal = integer + "." + fraction + "e" + std::to_string(exponent);
  model.magnitude = strtoflt128(decimal.c_str(), nullptr);
  return model;
}

bool Matches(const std::string& text, const std::regex& re) { return std::regex_match(text, re); }

// The general format: "-", digits, comma and digits, "E" and exponent.
const std::regex& GeneralSyntax() {
  static const std::regex re("-?[0-9]+(?:,[0-9]+)?(?:E-?[0-9]+)?");
  return re;
}

// Shape rules of the general format beyond the grammar: at most 15 significant digits, no
// trailing fraction zeros, a one-digit mantissa in scientific notation, and scientific
// notation exactly for 15+ integer digits or magnitudes below 0.00001.
void CheckGeneralShape(const std::string& input, const std::string& shown) {
  if (!Matches(shown, GeneralSyntax())) Fail("general format outside its grammar", input, shown);
  const std::size_t e = shown.find('E');
  const std::size_t start = shown[0] == '-' ? 1 : 0;
  const std::string mantissa =
      shown.substr(start, e == std::string::npos ? std::string::npos : e - start);
  const std::size_t comma = mantissa.find(',');
  const std::string integer = mantissa.substr(0, comma);
  const std::string fraction = comma == std::string::npos ? "" : mantissa.substr(comma + 1);
  if (!fraction.empty() && fraction.back() == '0') Fail("trailing zero shown", input, shown);

  std::string significant = integer + fraction;
  significant.erase(0, significant.find_first_not_of('0'));
  if (significant.size() > 15) Fail("more than 15 significant digits", input, shown);

  if (e != std::string::npos) {
    const int exponent = std::atoi(shown.c_str() + e + 1);
    if (integer.size() != 1 || integer == "0" || (exponent < 15 && exponent >= -5)) {
      Fail("scientific notation where it does not belong", input, shown);
    }
  } else {
    if (integer.size() > 15) Fail("more than 15 integer digits without exponent", input, shown);
    if (integer == "0" && fraction.compare(0, 5, "00000") == 0 && fraction.size() >= 5) {
      Fail("magnitude below 0.00001 without exponent", input, shown);
    }
  }
}

// Weight of the 15th significant digit of a general-format text (grammar already checked).
__float128 LastDigitUnit(const std::string& shown) {
  const std::size_t e = shown.find('E');
  int leading;
  if (e != std::string::npos) {
    leading = std::atoi(shown.c_str() + e + 1);
  } else {
    const std::size_t start = shown[0] == '-' ? 1 : 0;
    const std::size_t comma = shown.find(',');
    const std::size_t integerDigits = (comma == std::string::npos ? shown.size() : comma) - start;
    if (shown.compare(start, integerDigits, "0") != 0) {
      leading = static_cast<int>(integerDigits) - 1;
    } else {
      leading = -1;
      for (std::size_t k = comma + 1; k < shown.size() && shown[k] == '0'; ++k) --leading;
    }
  }
  return powq(10, leading - 14);
}

// Converts a text that the product produced itself; it must be accepted.
Extended ReadBack(const std::string& input, const std::string& shown) {
  try {
    return ConvertText(shown);
  } catch (const CalcError& error) {
    Fail("own output does not convert back", input, shown + " -> " + error.what());
  }
}

void CheckFormatGeneral(const std::string& input, Extended x) {
  std::string shown;
  try {
    shown = FormatGeneral(x);
  } catch (const CalcError& error) {
    Fail("FormatGeneral threw on a finite value", input, Show(x) + " -> " + error.what());
  }
  CheckGeneralShape(input, shown);
  const Extended back = ReadBack(input, shown);
  // Half a unit of the 15th digit, plus the rounding to 18 digits that comes first, plus the
  // conversion back (a subnormal may lose a unit in the last place there).
  const __float128 error = fabsq(static_cast<__float128>(back) - static_cast<__float128>(x));
  const __float128 allowed = 0.5005Q * LastDigitUnit(shown) +
                             0x1p-54Q * fabsq(static_cast<__float128>(x)) +
                             static_cast<__float128>(LDBL_TRUE_MIN);
  if (!(error <= allowed)) {
    Fail("FormatGeneral does not round-trip to 15 digits", input,
         Show(x) + " -> " + shown + " -> " + Show(back));
  }
}

void CheckShownValue(const std::string& input, double stored) {
  const Extended x = stored;
  // The product with 1000 is exact for a double, so the int64 limit is decidable except in
  // the last unit below 2^63.
  const Extended scaled = std::fabs(x) * 1000;
  std::string shown;
  try {
    shown = ShownValue(x);
  } catch (const CalcError& error) {
    if (scaled < 0x1p63L - 1) {
      Fail("ShownValue threw inside the int64 range", input, Show(x) + " -> " + error.what());
    }
    if (std::string(error.what()) != InvalidOperationError().what()) {
      Fail("ShownValue threw the wrong error", input, Show(x) + " -> " + error.what());
    }
    return;
  }
  if (scaled > 0x1p63L)
    Fail("ShownValue passed a value beyond int64 thousandths", input, Show(x) + " -> " + shown);
  CheckGeneralShape(input, shown);
  if (shown.find('E') == std::string::npos) {
    const std::size_t comma = shown.find(',');
    if (comma != std::string::npos && shown.size() - comma - 1 > 3) {
      Fail("ShownValue shows more than thousandths", input, Show(x) + " -> " + shown);
    }
  }
  const Extended back = ReadBack(input, shown);
  // Half a thousandth; from 13 integer digits on, 15 significant digits cannot hold every
  // thousandth and the rounding of the general format adds to it.
  const __float128 error = fabsq(static_cast<__float128>(back) - static_cast<__float128>(x));
  const __float128 unit = LastDigitUnit(shown);
  const __float128 allowed =
      0.0005Q + (unit > 0.001Q ? 0.5005Q * unit : 0) + 0x1p-54Q * fabsq(static_cast<__float128>(x));
  if (!(error <= allowed)) {
    Fail("ShownValue is not the nearest thousandth", input,
         Show(x) + " -> " + shown + " -> " + Show(back));
  }
}

void CheckStoreDouble(const std::string& input, Extended x) {
  double stored;
  try {
    stored = StoreDouble(x);
  } catch (const CalcError& error) {
    if (std::fabs(x) <= DBL_MAX) Fail("StoreDouble threw inside the double range", input, Show(x));
    if (std::string(error.what()) != OverflowError().what()) {
      Fail("StoreDouble threw the wrong error", input, Show(x) + " -> " + error.what());
    }
    return;
  }
  if (std::fabs(x) >= 0x1p1024L)
    Fail("StoreDouble passed a value beyond the double range", input, Show(x));
  if (!(std::fabs(stored - x) <=
        0x1p-53L * std::fabs(x) + static_cast<Extended>(DBL_TRUE_MIN) / 2)) {
    Fail("StoreDouble is not the nearest double", input, Show(x) + " -> " + Show(Extended(stored)));
  }
  CheckShownValue(input, stored);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxInput) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const Model model = Expect(text);

  // Rounding the digits and two scaling steps cost well under 2^-55 in relative terms, so
  // within 2^-50 of the largest extended value either answer is right; outside it the range
  // decides.
  const __float128 largest = LDBL_MAX;
  const bool surelyInRange = model.magnitude < largest * (1 - 0x1p-50Q);
  const bool surelyOutOfRange = model.magnitude > largest * (1 + 0x1p-50Q);

  Extended x;
  try {
    x = ConvertText(text);
  } catch (const CalcError& error) {
    if (std::string(error.what()) != ConversionError(text).what()) {
      Fail("ConvertText threw the wrong error", text, error.what());
    }
    if (model.accepted && surelyInRange) {
      Fail("ConvertText rejects a valid number in range", text,
           "exact value " + Show(model.magnitude));
    }
    return 0;
  }
  if (!model.accepted) Fail("ConvertText accepts a text outside the syntax", text, Show(x));
  if (surelyOutOfRange)
    Fail("ConvertText accepts a value beyond the extended range", text, Show(x));
  if (!std::isfinite(x)) Fail("ConvertText returned a value that is not finite", text, Show(x));
  // A zero shows no sign, so only nonzero values are held to it.
  if (x != 0 && std::signbit(x) != model.negative) Fail("ConvertText lost the sign", text, Show(x));

  // Two roundings per digit beyond the 19th (at most 128 digits) and two scaling steps stay
  // below 2^-55 relative; a final rounding into the subnormal range adds half its unit.
  const __float128 value = model.magnitude;
  const __float128 error = fabsq(static_cast<__float128>(std::fabs(x)) - value);
  if (!(error <= value * 0x1p-54Q + static_cast<__float128>(LDBL_TRUE_MIN))) {
    Fail("ConvertText is inexact", text, Show(x) + " instead of " + Show(value));
  }

  CheckFormatGeneral(text, x);
  CheckStoreDouble(text, x);
  return 0;
}
