#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cutting_sets.h"

// What one solve gave, as the report counts it.
struct InstanceResult {
  std::optional<std::int64_t> lowerBound, upperBound;  // published, if any
  std::optional<std::int64_t> optimalBars;
  std::int64_t bars = 0;
  bool proven = false;
  bool provenBars = false;
  bool stopped = false;
  bool ffdOptimal = false;
  double seconds = 0;
};

// A Markdown table that also reads as plain aligned text, one row per set and a total. When
// streaming, a set's row is printed as soon as the set is done, so that a long run shows its
// progress; otherwise (under a per-instance listing) the table comes whole at the end.
class BenchReport {
 public:
  explicit BenchReport(bool streaming) : streaming_(streaming) {}
  void AddSet(const BenchSet& set, const std::vector<InstanceResult>& results);
  void Finish();

 private:
  void Print(std::vector<std::string> row);

  bool streaming_;
  bool headerPrinted_ = false;
  std::vector<std::vector<std::string>> pending_;
  std::vector<InstanceResult> all_;
  int setsMissingTargets_ = 0;
};
