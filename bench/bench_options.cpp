/*
 * Turns command-line text into numbers and fills the options shared by the benchmarks, one
 * argument per call; the result tells the caller to go on, try the argument itself or give up.
 */
#include "bench_options.h"

#include <charconv>

namespace {

template <typename Number>
std::optional<Number> ReadNumber(const std::string& text) {
  Number value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so `stop != end` refuses "12x" although
  // 12 was read.
  if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::int64_t> ReadWholeNumber(const std::string& text) {
  return ReadNumber<std::int64_t>(text);
}

std::optional<double> ReadDecimal(const std::string& text) { return ReadNumber<double>(text); }

OptionRead ReadCommonOption(int argc, char** argv, int& a, BenchOptions& options) {
  const std::string arg = argv[a];
  // An option that lacks its value matches no branch below and comes back as NotCommon.
  const bool hasValue = a + 1 < argc;
  if (arg == "--data" && hasValue) {
    options.data = argv[++a];
  } else if (arg == "--time-limit" && hasValue) {
    const std::optional<double> seconds = ReadDecimal(argv[++a]);
    // Written as !(x > 0) so that a NaN is refused too.
    if (!seconds || !(*seconds > 0)) return OptionRead::Bad;
    options.timeLimit = *seconds;
  } else if (arg == "--sample" && hasValue) {
    const std::optional<std::int64_t> sample = ReadWholeNumber(argv[++a]);
    if (!sample || *sample <= 0 || *sample > 1'000'000) return OptionRead::Bad;
    options.sample = static_cast<int>(*sample);
  } else if (arg == "--verbose" || arg == "-v") {
    options.verbose = true;
  } else {
    return OptionRead::NotCommon;
  }
  return OptionRead::Taken;
}
