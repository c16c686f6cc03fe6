#include "app/command_values.h"

#include "cutting_plan/length_text.h"
#include "foundation/decimal_text.h"

namespace {

// The option's words in lower case: ASCII letters and the Cyrillic А–Я, which are all the
// words it takes have.
std::string Lowered(const std::string& text) {
  std::string lowered;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (byte >= 'A' && byte <= 'Z') {
      lowered += static_cast<char>(byte - 'A' + 'a');
    } else if (byte == 0xD0 && next >= 0x90 && next <= 0x9F) {  // А–П
      lowered += {'\xD0', static_cast<char>(next + 0x20)};
      ++i;
    } else if (byte == 0xD0 && next >= 0xA0 && next <= 0xAF) {  // Р–Я
      lowered += {'\xD1', static_cast<char>(next - 0x20)};
      ++i;
    } else {
      lowered += text[i];
    }
  }
  return lowered;
}

}  // namespace

Expected<Tenths> LengthOption(const std::string& option, const std::string& text, Tenths most) {
  const Expected<Tenths> length = LengthTenthsAtMost(text, most);
  if (!length) return Fail(option + " «" + text + "»: " + length.Error());
  return *length;
}

Expected<double> TimeLimitOption(const std::vector<std::string>& values, double fallback) {
  constexpr Tenths kMostTenths = 10'000'000'000;  // 10^9 s, as many as the reading holds
  double seconds = fallback;
  for (const std::string& value : values) {
    // Read as tenths, exactly and without the locale: at most one decimal.
    const std::optional<Tenths> tenths = ParseLengthTenths(value);
    if (!tenths || *tenths == 0 || *tenths > kMostTenths) {
      return Fail("--time-limit «" + value + "»: нужно число секунд от 0,1 до " +
                  GroupedIntegerText(kMostTenths / 10) + ", не больше одного знака после запятой");
    }
    seconds = static_cast<double>(*tenths) / 10.0;
  }
  return seconds;
}

Expected<bool> YesNoOption(const std::string& option, const std::vector<std::string>& values,
                           bool fallback) {
  bool yes = fallback;
  for (const std::string& value : values) {
    const std::string word = Lowered(value);
    yes = word == "yes" || word == "да";
    if (!yes && word != "no" && word != "нет") {
      return Fail(option + " «" + value + "»: нужно yes или no (да или нет)");
    }
  }
  return yes;
}
