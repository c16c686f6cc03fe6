#include "form_logic/numbers.h"

#include <quadmath.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "form_logic/calc_error.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// 10^k rounded to extended. Up to 10^27 the power is exact; beyond, it is taken in quadruple
// precision first so that the one rounding to extended is the only visible one.
Extended PowerOfTen(int k) {
  if (k <= 27) {
    Extended power = 1;
    for (int i = 0; i < k; ++i) power *= 10;
    return power;
  }
  return static_cast<Extended>(powq(10.0Q, k));
}

// Largest step that keeps PowerOfTen finite.
constexpr int kMaxPowerStep = 4900;

Extended ScaleByPowerOfTen(Extended value, int exponent) {
  if (value == 0) return value;
  while (exponent > 0) {
    int step = exponent < kMaxPowerStep ? exponent : kMaxPowerStep;
    value /= PowerOfTen(step);
    exponent -= step;
  }
  while (exponent < 0) {
    int step = -exponent < kMaxPowerStep ? -exponent : kMaxPowerStep;
    value *= PowerOfTen(step);
    exponent += step;
  }
  return value;
}

}  // namespace

Extended ConvertText(const std::string& text) {
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size && text[i] == ' ') ++i;

  bool negative = false;
  if (i < size && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }

  // Integer and fraction digits form one integer; the comma only counts fraction digits.
  const std::size_t numberStart = i;
  Extended digits = 0;
  int fractionDigits = 0;
  auto readDigits = [&](bool fraction) {
    while (i < size && IsDigit(text[i])) {
      digits *= 10;
      digits += text[i] - '0';
      if (fraction) ++fractionDigits;
      ++i;
    }
  };
  readDigits(false);
  if (i < size && text[i] == ',') {
    ++i;
    readDigits(true);
  }
  if (i == numberStart) throw ConversionError(text);

  int exponent = 0;
  if (i < size && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool exponentNegative = false;
    if (i < size && (text[i] == '+' || text[i] == '-')) {
      exponentNegative = text[i] == '-';
      ++i;
    }
    const std::size_t exponentStart = i;
    // Digits are taken only while the exponent is below 500; one left over fails below.
    while (i < size && IsDigit(text[i]) && exponent < 500) {
      exponent = exponent * 10 + (text[i] - '0');
      ++i;
    }
    if (i == exponentStart) throw ConversionError(text);
    if (exponentNegative) exponent = -exponent;
  }

  while (i < size && text[i] == ' ') ++i;
  if (i != size || std::isinf(digits)) throw ConversionError(text);

  Extended value = ScaleByPowerOfTen(digits, fractionDigits - exponent);
  if (std::isinf(value)) throw ConversionError(text);
  return negative ? -value : value;
}

Extended CheckedExtended(Extended value) {
  if (std::isnan(value)) throw InvalidOperationError();
  if (std::isinf(value)) throw OverflowError();
  return value;
}

double StoreDouble(Extended value) {
  const double stored = static_cast<double>(CheckedExtended(value));
  if (std::isinf(stored)) throw OverflowError();
  return stored;
}

double ConvertToDouble(const std::string& text) { return StoreDouble(ConvertText(text)); }

namespace {

// k / 1000 written out exactly. For |k| below 10^15 this is what the general format gives:
// the quotient has at most 15 significant digits, and its extended value lies within far less
// than half a unit of the 18th digit of them, so rounding to 15 digits restores them.
std::string ThousandthsText(std::int64_t k) {
  const std::uint64_t magnitude =
      k < 0 ? 0 - static_cast<std::uint64_t>(k) : static_cast<std::uint64_t>(k);
  char buffer[32];
  char* end = buffer;
  if (k < 0) *end++ = '-';
  end = std::to_chars(end, buffer + sizeof buffer, magnitude / 1000).ptr;
  const auto fraction = static_cast<unsigned>(magnitude % 1000);
  if (fraction != 0) {
    *end++ = ',';
    *end++ = static_cast<char>('0' + fraction / 100);
    *end++ = static_cast<char>('0' + fraction / 10 % 10);
    *end++ = static_cast<char>('0' + fraction % 10);
    while (end[-1] == '0') --end;
  }
  return std::string(buffer, end);
}

constexpr std::int64_t kExactlyShown = 1'000'000'000'000'000;

}  // namespace

ShownNumber ShownNumberOf(Extended value) {
  // For a double the product is exact: a double times 1000 needs at most 63 bits.
  const Extended product = CheckedExtended(value * 1000);
  const Extended rounded = std::nearbyint(product);  // ties to even
  if (!(rounded >= -0x1p63L && rounded < 0x1p63L)) throw InvalidOperationError();
  const auto thousandths = static_cast<std::int64_t>(rounded);
  if (thousandths > -kExactlyShown && thousandths < kExactlyShown) {
    return {ThousandthsText(thousandths), thousandths};
  }
  return {FormatGeneral(static_cast<Extended>(thousandths) / 1000), thousandths};
}

std::string ShownValue(Extended value) { return ShownNumberOf(value).text; }

std::string FormatGeneral(Extended value) {
  CheckedExtended(value);
  if (value == 0) return "0";

  // 18 significant digits, as a BCD store of the scaled value gives them, then rounded half up
  // to the 15 that are shown.
  constexpr int kShownDigits = 15;
  const Extended magnitude = std::fabs(value);
  const auto asDouble = static_cast<double>(magnitude);
  const bool heldByDouble = static_cast<Extended>(asDouble) == magnitude;
  char buffer[64];
  // A double whose shortest decimal has at most 15 digits lies within a hundredth of a unit of
  // the 15th digit of that decimal, so the rounding below would give it back: take it as is.
  std::to_chars_result converted{};
  bool rounded = false;
  if (heldByDouble) {
    converted =
        std::to_chars(buffer, buffer + sizeof buffer, asDouble, std::chars_format::scientific);
    const char* mark = std::find(buffer, converted.ptr, 'e');
    rounded = mark - buffer - (mark - buffer > 1 ? 1 : 0) <= kShownDigits;
  }
  if (!rounded) {
    // Both overloads round the exact binary value correctly; the double one is much faster.
    converted = heldByDouble ? std::to_chars(buffer, buffer + sizeof buffer, asDouble,
                                             std::chars_format::scientific, 17)
                             : std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                             std::chars_format::scientific, 17);
  }
  // The text is "d.ddde±x" (or "de±x") and is not terminated.
  const std::string_view scientific(buffer, static_cast<std::size_t>(converted.ptr - buffer));
  const std::size_t exponentMark = scientific.find('e');
  std::string digits;
  for (char c : scientific.substr(0, exponentMark)) {
    if (c != '.') digits += c;
  }
  const bool exponentNegative = scientific[exponentMark + 1] == '-';
  int exponent = 0;
  std::from_chars(buffer + exponentMark + 2, converted.ptr, exponent);
  if (exponentNegative) exponent = -exponent;

  if (!rounded) {
    const bool roundUp = digits[kShownDigits] >= '5';
    digits.resize(kShownDigits);
    if (roundUp) {
      int k = kShownDigits - 1;
      while (k >= 0 && digits[k] == '9') digits[k--] = '0';
      if (k >= 0) {
        ++digits[k];
      } else {
        digits.insert(digits.begin(), '1');
        digits.pop_back();
        ++exponent;
      }
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string text = value < 0 ? "-" : "";
  if (exponent >= kShownDigits || exponent < -5) {
    text += digits[0];
    if (digits.size() > 1) text += "," + digits.substr(1);
    text += "E" + std::to_string(exponent);
  } else if (exponent >= 0) {
    const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= integerDigits) {
      text += digits + std::string(integerDigits - digits.size(), '0');
    } else {
      text += digits.substr(0, integerDigits) + "," + digits.substr(integerDigits);
    }
  } else {
    text += "0," + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  return text;
}
