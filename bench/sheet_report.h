#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sheet_sets.h"

// What one solve gave, counted in the measure of its published bounds.
struct SheetResult {
  PublishedBounds bounds;
  double value = 0;  // sheets for the classes, cost for gcut
  bool proven = false;
  bool stopped = false;
  double seconds = 0;
};

// Targets printed as met or missed under a table; a zero target is none.
struct SheetTargets {
  double totalOverBest = 0;   // the total at most this share over the best known total
  double eachOverBest = 0;    // every row at most this share over its best known
  double optimumShare = 0;    // of the instances whose bound meets the best known, reached
  double slowestSeconds = 0;  // no instance slower
};

// One table per set and variant: a row per group (a class, or a single gcut instance) and a
// total, then the targets. When streaming, a row is printed as soon as its group is done, so
// that a long run shows its progress; otherwise (under a per-instance listing) at the end.
class SheetReport {
 public:
  SheetReport(std::string title, std::string measure, SheetTargets targets, bool streaming);
  void AddGroup(const std::string& group, const std::vector<SheetResult>& results);
  void Finish();

 private:
  void Print(const std::vector<std::string>& row);

  std::string title_;
  std::string measure_;
  SheetTargets targets_;
  bool streaming_;
  bool headerPrinted_ = false;
  std::vector<std::vector<std::string>> pending_;
  std::vector<SheetResult> all_;
  std::vector<std::string> rowsOverTarget_;
};

// A workshop job solved twice: `result.value` counts sheets, `result.seconds` is the slower
// solve.
struct SheetWorkshopResult {
  SheetResult result;
  bool samePlanTwice = false;
};

// The workshop set's table, one row: jobs, proven plans, jobs that gave the same plan twice,
// median and slowest times; then the large job's time against its target (none when the large
// job was not run).
void PrintSheetWorkshopReport(const std::string& title,
                              const std::vector<SheetWorkshopResult>& results,
                              std::optional<double> largeJobSeconds, double largeJobTargetSeconds);
