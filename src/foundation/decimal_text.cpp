/*
 * Turns whole-number quantities into texts with a decimal comma and back, and computes costs and
 * lengths per tonne, all without floating point. FixedText writes the digits, MoneyText and
 * MassText build on it, and Grouped adds the separators. ParsePrice reads typed prices, while
 * ShownThousandths reads result texts that may carry an exponent. Both parsers and the cost work
 * in 128-bit integers and compare with the int64 range before narrowing, so a value too large
 * gives an empty optional.
 */
#include "foundation/decimal_text.h"

#include <charconv>
#include <limits>

namespace {

using Wide = __int128;

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool Fits(Wide value) { return value >= kMin && value <= kMax; }

// numerator / denominator (denominator > 0), rounded half away from zero.
Wide RoundedQuotient(Wide numerator, Wide denominator) {
  const bool negative = numerator < 0;
  const Wide magnitude = negative ? -numerator : numerator;
  // Adds half the denominator, with everything doubled to stay whole: 5 / 2 becomes (10 + 2) / 4 =
  // 3, and -5 / 2 becomes -3 through the magnitude.
  const Wide quotient = (magnitude * 2 + denominator) / (denominator * 2);
  return negative ? -quotient : quotient;
}

// Skips one space of a digit group: ASCII, no-break (U+00A0) or narrow no-break (U+202F).
std::size_t SpaceLength(std::string_view text, std::size_t i) {
  // compare clamps the length at the end of the text, so a sequence cut off there just does not
  // match. It throws when i is past the end, so i must not exceed the size.
  if (text.compare(i, 1, " ") == 0) return 1;
  if (text.compare(i, 2, "\xC2\xA0") == 0) return 2;
  if (text.compare(i, 3, "\xE2\x80\xAF") == 0) return 3;
  return 0;
}

}  // namespace

std::string IntegerText(std::int64_t value) {
  // An int64 takes at most 20 characters with its sign, so to_chars cannot run out of room.
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// The buffer holds up to 45 decimals along with the comma, one integer digit and the sign; more
// would write before its start.
std::string FixedText(std::int64_t value, int decimals) {
  // Digits of the magnitude, taken as unsigned so that the int64 minimum has one too.
  std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  // Written from the right: decimals, comma, then the integer part (at least "0").
  char buffer[48];
  char* start = buffer + sizeof buffer;
  // FixedText(5, 3) writes 5, 0, 0 from the right, then the comma, then one 0 for the integer
  // part: "0,005".
  for (int d = 0; d < decimals; ++d) {
    *--start = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  }
  if (decimals > 0) *--start = ',';
  do {
    *--start = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude > 0);
  if (value < 0) *--start = '-';
  return std::string(start, buffer + sizeof buffer);
}

std::string MoneyText(std::int64_t kopecks) { return FixedText(kopecks, 2); }

namespace {

// Inserts a no-break space before every third digit from the right of the integer part.
std::string Grouped(const std::string& plain) {
  constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
  // The sign is left out of the count, so that no space follows it: "-123456" becomes "-123 456".
  const std::size_t start = plain.rfind('-', 0) == 0 ? 1 : 0;
  std::size_t end = plain.find(',');
  if (end == std::string::npos) end = plain.size();
  std::string text = plain.substr(0, start);
  for (std::size_t i = start; i < end; ++i) {
    // In "1234567,89" the integer part ends at 7, so spaces go in before positions 1 and 4.
    if (i > start && (end - i) % 3 == 0) text += kNoBreakSpace;
    text += plain[i];
  }
  return text + plain.substr(end);
}

}  // namespace

std::string GroupedMoneyText(std::int64_t kopecks) { return Grouped(MoneyText(kopecks)); }

std::string GroupedIntegerText(std::int64_t value) { return Grouped(IntegerText(value)); }

std::string GroupedFixedText(std::int64_t value, int decimals) {
  return Grouped(FixedText(value, decimals));
}

std::string MassText(std::int64_t grams) { return GroupedFixedText(grams, 3); }

std::string ShownMassText(const std::string& shown) {
  const std::optional<std::int64_t> grams = ShownThousandths(shown);
  return grams ? MassText(*grams) : shown;
}

std::optional<std::int64_t> ParsePrice(std::string_view text) {
  std::size_t i = 0;
  std::size_t end = text.size();
  while (i < end && text[i] == ' ') ++i;
  while (end > i && text[end - 1] == ' ') --end;
  // Only the tail is cut, so that i, already past the leading spaces, stays valid.
  text = text.substr(0, end);

  Wide rubles = 0;
  int integerDigits = 0;
  while (i < text.size()) {
    if (IsDigit(text[i])) {
      rubles = rubles * 10 + (text[i] - '0');
      // Checked at each digit, so neither the next step nor the multiplication by 100 can overflow
      // the wide integer.
      if (rubles > kMax) return std::nullopt;
      ++integerDigits;
      ++i;
    } else if (const std::size_t space = SpaceLength(text, i); space > 0 && integerDigits > 0 &&
                                                               i + space < text.size() &&
                                                               IsDigit(text[i + space])) {
      i += space;  // a group separator sits between digits only
    } else {
      break;
    }
  }
  if (integerDigits == 0) return std::nullopt;
  Wide kopecks = rubles * 100;
  // The full stop is taken as the decimal sign too, as every page takes it when typed.
  if (i < text.size() && (text[i] == ',' || text[i] == '.')) {
    ++i;
    int decimals = 0;
    Wide fraction = 0;
    while (i < text.size() && IsDigit(text[i]) && decimals < 3) {
      fraction = fraction * 10 + (text[i] - '0');
      ++decimals;
      ++i;
    }
    // The loop above stops at a third digit, which is enough to refuse "1,234" rather than round
    // it.
    if (decimals == 0 || decimals > 2) return std::nullopt;
    // A single decimal is tenths: "1234,5" gives 123400 + 50 kopecks.
    kopecks += decimals == 1 ? fraction * 10 : fraction;
  }
  if (i != text.size() || kopecks > kMax) return std::nullopt;
  return static_cast<std::int64_t>(kopecks);
}

// Collects the digits without the comma and tracks the power of ten in scale. "1,5E-1" gives
// digits 15 and scale 3 - 1 - 1 = 1, hence 150.
std::optional<std::int64_t> ShownThousandths(std::string_view text) {
  std::size_t i = 0;
  const bool negative = i < text.size() && text[i] == '-';
  if (negative) ++i;
  Wide digits = 0;
  int scale = 3;  // power of ten still to apply to reach thousandths
  int count = 0;
  auto readDigits = [&](bool fraction) {
    while (i < text.size() && IsDigit(text[i])) {
      // The bound leaves room for one more multiplication by ten; longer digit strings are
      // refused.
      if (digits < (Wide{1} << 100))
        digits = digits * 10 + (text[i] - '0');
      else
        return false;
      if (fraction) --scale;
      ++count;
      ++i;
    }
    return true;
  };
  if (!readDigits(false)) return std::nullopt;
  if (count == 0) return std::nullopt;
  if (i < text.size() && text[i] == ',') {
    ++i;
    const int before = count;
    if (!readDigits(true) || count == before) return std::nullopt;
  }
  if (i < text.size() && text[i] == 'E') {
    ++i;
    const bool exponentNegative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    int exponent = 0;
    const std::size_t start = i;
    // The bound keeps exponent from overflowing. Digits left unread then fail the check for the
    // end of the text.
    while (i < text.size() && IsDigit(text[i]) && exponent < 1000) {
      exponent = exponent * 10 + (text[i] - '0');
      ++i;
    }
    if (i == start) return std::nullopt;
    scale += exponentNegative ? -exponent : exponent;
  }
  if (i != text.size()) return std::nullopt;
  for (; scale > 0; --scale) {
    digits *= 10;
    if (digits > kMax) return std::nullopt;
  }
  for (; scale < 0; ++scale) {
    // Trailing zeros may go, other digits may not: "0,7350" becomes 735, but "0,7355" is refused.
    if (digits % 10 != 0) return std::nullopt;  // finer than a thousandth
    digits /= 10;
  }
  // The multiplying loop checks the range only when it runs, so the other cases are checked here.
  if (digits > kMax) return std::nullopt;
  return static_cast<std::int64_t>(negative ? -digits : digits);
}

// 735 grams at 6 000 000 kopecks per tonne: 4 410 000 000 / 1 000 000 = 4410 kopecks.
std::optional<std::int64_t> RowCostKopecks(std::int64_t grams, std::int64_t pricePerTonneKopecks) {
  // |grams x price| < 2^126, so the product fits a signed 128-bit integer.
  const Wide cost = RoundedQuotient(Wide{grams} * pricePerTonneKopecks, 1'000'000);
  if (!Fits(cost)) return std::nullopt;
  return static_cast<std::int64_t>(cost);
}

std::optional<std::int64_t> MetresPerTonneThousandths(std::int64_t gramsPerMetre) {
  if (gramsPerMetre <= 0) return std::nullopt;
  // 617 grams per metre gives 1620745.54, rounded to 1620746, which is 1620,746 m. The quotient is
  // at most 10^9, so it needs no range check.
  return static_cast<std::int64_t>(RoundedQuotient(1'000'000'000, gramsPerMetre));
}
