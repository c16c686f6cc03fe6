/*
 * Reads the options shared by the benchmarks one argument at a time and tells the caller whether
 * each was taken, malformed or not common.
 */
#include "bench_options.h"

#include <cstdlib>

OptionRead ReadCommonOption(int argc, char** argv, int& a, BenchOptions& options) {
  const std::string arg = argv[a];
  const bool hasValue = a + 1 < argc;
  if (arg == "--data" && hasValue) {
    options.data = argv[++a];
  } else if (arg == "--time-limit" && hasValue) {
    // Text that does not start with a number converts to 0 and so is Bad.
    options.timeLimit = std::atof(argv[++a]);
    if (options.timeLimit <= 0) return OptionRead::Bad;
  } else if (arg == "--sample" && hasValue) {
    options.sample = std::atoi(argv[++a]);
    if (options.sample <= 0) return OptionRead::Bad;
  } else if (arg == "--verbose" || arg == "-v") {
    options.verbose = true;
  } else {
    return OptionRead::NotCommon;
  }
  return OptionRead::Taken;
}
