/*
 * Turns the results of each set into one row of a table: counts of instances that meet a
 * condition, the median and slowest time, and a verdict on the time targets. AddSet builds the row
 * and either prints it or keeps it, and also gathers the results for the total. Finish prints what
 * was kept and then the total, so it has to come once, after the last AddSet.
 */
#include "cutting_report.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "text_table.h"

namespace {

// The first and the last column hold text.
const TextTable kTable({
    {"set", 14, true},
    {"instances", 9},
    {"optimal", 7},
    {"LB < UB", 7},
    {"at LB+1", 7},
    {"≤ LB+1", 6},
    {"proven", 6},
    {"proven in bars", 14},
    {"FFD optimal", 11},
    {"time limit hit", 14},
    {"median ms", 9},
    {"slowest ms", 10},
    {"time targets", 44, true},
});

std::string Milliseconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", seconds * 1000);
  return text;
}

// With `needsBounds`, a set in which no instance has a published bound shows "-", since a 0 would
// read as a failure to reach the optimum.
std::string Count(const std::vector<InstanceResult>& results,
                  bool (*counted)(const InstanceResult&), bool needsBounds = false) {
  const bool any = std::any_of(results.begin(), results.end(),
                               [](const InstanceResult& r) { return r.lowerBound.has_value(); });
  if (needsBounds && !any) return "-";
  return std::to_string(std::count_if(results.begin(), results.end(), counted));
}

bool Optimal(const InstanceResult& r) { return r.optimalBars && r.bars == *r.optimalBars; }
// Reads upperBound after testing only lowerBound, so the two must be given together. Bounds of 50
// and 51 make an instance open; 50 and 50 do not.
bool Open(const InstanceResult& r) { return r.lowerBound && *r.lowerBound < *r.upperBound; }
bool OpenAtNext(const InstanceResult& r) { return Open(r) && r.bars == *r.lowerBound + 1; }
// Counts closed instances as well as open ones, and those at the lower bound as well as one above
// it.
bool WithinOne(const InstanceResult& r) { return r.lowerBound && r.bars <= *r.lowerBound + 1; }

std::vector<double> SortedSeconds(const std::vector<InstanceResult>& results) {
  std::vector<double> seconds;
  for (const InstanceResult& r : results) seconds.push_back(r.seconds);
  std::sort(seconds.begin(), seconds.end());
  return seconds;
}

// "slowest ≤ 5 s met", or "-" when the set has no target.
std::string Targets(const TimeTargets& targets, double median, double slowest, bool& missed) {
  std::string text;
  // Each target adds its text and verdict. `missed` is only ever raised here, so the caller has to
  // start it at false.
  const auto add = [&](const std::string& what, bool met) {
    text += (text.empty() ? "" : ", ") + what + (met ? " met" : " MISSED");
    missed = missed || !met;
  };
  const auto figure = [](double seconds) {
    char text[32];
    // Targets below a second are shown in milliseconds: 0.05 gives "50 ms" and 5 gives "5 s".
    std::snprintf(text, sizeof text, seconds < 1 ? "%.0f ms" : "%.0f s",
                  seconds < 1 ? seconds * 1000 : seconds);
    return std::string(text);
  };
  // A target of 0 means none. The median must be strictly below its target, while the slowest time
  // may equal its own.
  if (targets.medianSeconds > 0) {
    add("median < " + figure(targets.medianSeconds), median < targets.medianSeconds);
  }
  if (targets.slowestSeconds > 0) {
    add("slowest ≤ " + figure(targets.slowestSeconds), slowest <= targets.slowestSeconds);
  }
  return text.empty() ? "-" : text;
}

std::vector<std::string> Cells(const std::string& title, const std::vector<InstanceResult>& rs,
                               const std::string& targets) {
  const std::vector<double> seconds = SortedSeconds(rs);
  // For an even count this is the upper of the two middle times: of 1, 2, 3 and 10 it takes 3.
  // AddSet judges the target by the same element, so the two must stay alike.
  const double median = seconds.empty() ? 0 : seconds[seconds.size() / 2];
  const double slowest = seconds.empty() ? 0 : seconds.back();
  // The cells must keep the order of the columns in kTable.
  return {title,
          std::to_string(rs.size()),
          Count(rs, Optimal, true),
          Count(rs, Open, true),
          Count(rs, OpenAtNext, true),
          Count(rs, WithinOne, true),
          Count(rs, [](const InstanceResult& r) { return r.proven; }),
          Count(rs, [](const InstanceResult& r) { return r.provenBars; }),
          Count(rs, [](const InstanceResult& r) { return r.ffdOptimal; }),
          Count(rs, [](const InstanceResult& r) { return r.stopped; }),
          Milliseconds(median),
          Milliseconds(slowest),
          targets};
}

}  // namespace

void BenchReport::Print(std::vector<std::string> row) {
  if (!headerPrinted_) {
    kTable.PrintHeader();
    headerPrinted_ = true;
  }
  kTable.PrintRow(row);
}

void BenchReport::AddSet(const BenchSet& set, const std::vector<InstanceResult>& results) {
  const std::vector<double> seconds = SortedSeconds(results);
  bool missed = false;
  // An empty set has no median or last element to read; it gets "-" and misses nothing.
  const std::string targets =
      seconds.empty() ? "-"
                      : Targets(set.targets, seconds[seconds.size() / 2], seconds.back(), missed);
  // Adds 1 for a set that missed a target, however many it missed.
  setsMissingTargets_ += missed;
  all_.insert(all_.end(), results.begin(), results.end());
  if (streaming_) {
    Print(Cells(set.title, results, targets));
  } else {
    pending_.push_back(Cells(set.title, results, targets));
  }
}

void BenchReport::Finish() {
  for (auto& row : pending_) Print(std::move(row));
  pending_.clear();
  // The total is judged by the number of sets that missed, not by its own median and slowest time.
  const std::string targets = setsMissingTargets_ == 0
                                  ? "all met"
                                  : std::to_string(setsMissingTargets_) +
                                        (setsMissingTargets_ == 1 ? " set" : " sets") + " MISSED";
  Print(Cells("total", all_, targets));
}
