/*
 * Turns the texts of options into checked numbers, wrapping each failure in a message that quotes
 * the text as typed.
 */
#include "app/command_values.h"

#include "cutting_plan/length_text.h"

Expected<Tenths> LengthOption(const std::string& option, const std::string& text) {
  const Expected<Tenths> length = LengthTenths(text);
  if (!length) return Fail(option + " «" + text + "»: " + length.Error());
  return *length;
}

Expected<double> TimeLimitOption(const std::vector<std::string>& values, double fallback) {
  double seconds = fallback;
  for (const std::string& value : values) {
    // Read as tenths, exactly and without the locale: at most one decimal.
    const std::optional<Tenths> tenths = ParseLengthTenths(value);
    // All values are checked, so a bad earlier one fails despite a good later one; 25 tenths
    // become 2.5 seconds.
    if (!tenths || *tenths == 0) {
      return Fail("--time-limit «" + value + "»: нужно число секунд больше нуля");
    }
    seconds = static_cast<double>(*tenths) / 10.0;
  }
  return seconds;
}
