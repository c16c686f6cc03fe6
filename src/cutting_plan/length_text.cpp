#include "cutting_plan/length_text.h"

namespace {

constexpr std::int64_t kMaxMillimetres = 1'000'000'000;
constexpr std::int64_t kMaxCount = 1'000'000'000'000;

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool Digit(char c) { return c >= '0' && c <= '9'; }

// Digits only, not above the limit.
std::optional<std::int64_t> Whole(std::string_view digits, std::int64_t limit) {
  if (digits.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (char c : digits) {
    if (!Digit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > limit) return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<Tenths> ParseLengthTenths(std::string_view text) {
  text = Trimmed(text);
  const std::size_t separator = text.find_first_of(",.");
  const auto whole = Whole(text.substr(0, separator), kMaxMillimetres);
  if (!whole) return std::nullopt;
  if (separator == std::string_view::npos) return *whole * 10;
  const std::string_view fraction = text.substr(separator + 1);
  if (fraction.size() != 1 || !Digit(fraction[0])) return std::nullopt;
  return *whole * 10 + (fraction[0] - '0');
}

std::optional<std::int64_t> ParseWholeCount(std::string_view text) {
  return Whole(Trimmed(text), kMaxCount);
}
