#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "cutting_plan/solve_control.h"

// What both benchmarks take on their command line: where the sets lie, the time limit per
// instance, a sample for a quick check, and a line per instance.
struct BenchOptions {
  std::string data;
  double timeLimit = SolveOptions{}.timeLimitSeconds;
  int sample = 0;
  bool verbose = false;
};

enum class OptionRead { Taken, NotCommon, Bad };

// A whole number or a decimal (with a point), read the same in any locale; nothing when the
// text is not one.
std::optional<std::int64_t> ReadWholeNumber(const std::string& text);
std::optional<double> ReadDecimal(const std::string& text);

// Reads argv[a] when it is one of the common options, moving `a` past its value.
OptionRead ReadCommonOption(int argc, char** argv, int& a, BenchOptions& options);
