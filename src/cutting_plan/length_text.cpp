/*
 * Turns typed lengths and counts into integers, by digit checks that do not depend on the locale.
 * The parsers give only a value or nothing; the versions returning Expected parse first and, when
 * that fails, have NoLength look at the text again to choose the message.
 */
#include "cutting_plan/length_text.h"

#include "foundation/decimal_text.h"
#include "foundation/text_trim.h"

namespace {

constexpr std::int64_t kMaxMillimetres = 1'000'000'000;
constexpr std::int64_t kMaxCount = 1'000'000'000'000;

bool Digit(char c) { return c >= '0' && c <= '9'; }

// Digits only, not above the limit.
std::optional<std::int64_t> Whole(std::string_view digits, std::int64_t limit) {
  if (digits.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (char c : digits) {
    if (!Digit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
    // Checked after every digit, so with the limits used here the value stays far below overflow
    // however long the text is.
    if (value > limit) return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<Tenths> ParseLengthTenths(std::string_view text) {
  text = Trimmed(text);
  const std::size_t separator = text.find_first_of(",.");
  // Without a separator substr takes the whole text. An empty whole part fails, so ",5" is no
  // length.
  const auto whole = Whole(text.substr(0, separator), kMaxMillimetres);
  if (!whole) return std::nullopt;
  if (separator == std::string_view::npos) return *whole * 10;
  const std::string_view fraction = text.substr(separator + 1);
  // Exactly one digit: "12,5" gives 125, while "12," and "12,50" are refused.
  if (fraction.size() != 1 || !Digit(fraction[0])) return std::nullopt;
  return *whole * 10 + (fraction[0] - '0');
}

namespace {

// Why a text is no length: its form, or else its size (the limit's text given).
Failure NoLength(std::string_view text, const std::string& limit) {
  text = Trimmed(text);
  const std::size_t separator = text.find_first_of(",.");
  const std::string_view whole = text.substr(0, separator);
  const std::string_view fraction =
      separator == std::string_view::npos ? std::string_view() : text.substr(separator + 1);
  const auto digits = [](std::string_view part) {
    return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (!digits(whole) || (separator != std::string_view::npos && !digits(fraction))) {
    return Fail("нужно число миллиметров");
  }
  if (fraction.size() > 1) return Fail("не больше одного знака после запятой");
  // Form and fraction are ruled out by now, so the whole part must be over the limit. This holds
  // only for text that ParseLengthTenths has refused.
  return Fail("не больше " + limit);
}

}  // namespace

Expected<Tenths> LengthTenths(std::string_view text) {
  if (const std::optional<Tenths> length = ParseLengthTenths(text)) return *length;
  return NoLength(text, GroupedIntegerText(kMaxMillimetres) + " мм");
}

Expected<Tenths> LengthTenthsAtMost(std::string_view text, Tenths most) {
  const std::optional<Tenths> length = ParseLengthTenths(text);
  if (length && *length <= most) return *length;
  if (length) return Fail("не больше " + LengthLimitText(most));
  // Also reached by numbers beyond the parser's own limit; the message still names the caller's.
  return NoLength(text, LengthLimitText(most));
}

std::optional<std::int64_t> ParseWholeCount(std::string_view text) {
  return Whole(Trimmed(text), kMaxCount);
}
