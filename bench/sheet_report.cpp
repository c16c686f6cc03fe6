/*
 * Turns solved instances into printed tables, each ending in lines that say which targets were
 * met. Sum reduces a list of results to totals and Cells formats these as one row. AddGroup prints
 * its row at once or holds it back, and also keeps the results themselves, from which Finish
 * computes the total row and the targets. Finish therefore has to come once, after the last group.
 * The workshop report uses the same sums but has its own table and a single target.
 */
#include "sheet_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "text_table.h"

namespace {

// `format` must contain exactly one conversion for a double. Text beyond 63 characters is cut off.
std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string Whole(double value) { return Format("%.0f", value); }
std::string Percent(double share) { return Format("%.2f %%", share * 100); }
// Drops trailing zeros, so that a target reads as it was set: 0.005 becomes "0.5 %", where Percent
// gives "0.50 %".
std::string TargetPercent(double share) { return Format("%g %%", share * 100); }
std::string MetOrMissed(bool met) { return met ? "met" : "MISSED"; }

struct Totals {
  double value = 0, lower = 0, best = 0;
  int proven = 0, stopped = 0, atKnownOptimum = 0, knownOptima = 0, belowBest = 0;
  double median = 0, slowest = 0, seconds = 0;
};

// When the lower bound equals the best known value, no plan can be better, so that value is the
// optimum.
bool KnownOptimum(const SheetResult& r) { return r.bounds.lower == r.bounds.bestKnown; }

Totals Sum(const std::vector<SheetResult>& results) {
  Totals totals;
  std::vector<double> seconds;
  for (const SheetResult& r : results) {
    totals.value += r.value;
    totals.lower += r.bounds.lower;
    totals.best += r.bounds.bestKnown;
    totals.proven += r.proven;
    totals.stopped += r.stopped;
    totals.knownOptima += KnownOptimum(r);
    // Adds 1 only if the optimum is known and the plan reaches it, so this count never exceeds
    // knownOptima.
    totals.atKnownOptimum += KnownOptimum(r) && r.value == r.bounds.bestKnown;
    totals.belowBest += r.value < r.bounds.bestKnown;
    totals.seconds += r.seconds;
    seconds.push_back(r.seconds);
  }
  std::sort(seconds.begin(), seconds.end());
  if (!seconds.empty()) {
    // For an even number of times this is the upper of the two middle ones: with four it is the
    // third smallest.
    totals.median = seconds[seconds.size() / 2];
    totals.slowest = seconds.back();
  }
  return totals;
}

// Compares the sums, so large instances weigh more than small ones: 102 sheets against 100 gives
// 0.02. Without any best known value, as for an empty group, it gives 0 instead of dividing by
// zero.
double OverBest(const Totals& totals) {
  return totals.best > 0 ? totals.value / totals.best - 1 : 0;
}

// The order of the cells must match the columns in SheetReport::Print.
std::vector<std::string> Cells(const std::string& group, std::size_t count, const Totals& t) {
  const std::string reached =
      t.knownOptima == 0
          ? "-"
          : std::to_string(t.atKnownOptimum) + " of " + std::to_string(t.knownOptima) + " (" +
                Format("%.0f %%", 100.0 * t.atKnownOptimum / t.knownOptima) + ")";
  return {group,
          std::to_string(count),
          Whole(t.value),
          Whole(t.lower),
          Whole(t.best),
          (t.value >= t.best ? "+" : "") + Percent(OverBest(t)),
          std::to_string(t.proven),
          reached,
          Whole(t.median * 1000),
          Whole(t.slowest * 1000),
          std::to_string(t.stopped)};
}

}  // namespace

SheetReport::SheetReport(std::string title, std::string measure, SheetTargets targets,
                         bool streaming)
    : title_(std::move(title)),
      measure_(std::move(measure)),
      targets_(targets),
      streaming_(streaming) {}

void SheetReport::Print(const std::vector<std::string>& row) {
  const TextTable table({{"", 18, true},
                         {"instances", 9},
                         {measure_, 11},
                         {"LB", 11},
                         {"best known", 11},
                         {"over best", 10},
                         {"proven", 6},
                         {"known optimum reached", 21},
                         {"median ms", 9},
                         {"slowest ms", 10},
                         {"time limit hit", 14}});
  // The title and header wait for the first row, so in verbose mode they come after the listing of
  // the instances.
  if (!headerPrinted_) {
    std::printf("%s\n\n", title_.c_str());
    table.PrintHeader();
    headerPrinted_ = true;
  }
  table.PrintRow(row);
}

void SheetReport::AddGroup(const std::string& group, const std::vector<SheetResult>& results) {
  const Totals totals = Sum(results);
  // Finish needs the names of the groups that missed, and the row keeps only formatted text, so
  // the check is made here.
  if (targets_.eachOverBest > 0 && OverBest(totals) > targets_.eachOverBest) {
    rowsOverTarget_.push_back(group);
  }
  all_.insert(all_.end(), results.begin(), results.end());
  std::vector<std::string> row = Cells(group, results.size(), totals);
  if (streaming_) {
    Print(row);
  } else {
    pending_.push_back(std::move(row));
  }
}

void SheetReport::Finish() {
  for (const auto& row : pending_) Print(row);
  pending_.clear();
  // Summed from the instances, not from the rows: the median of all times cannot be had from the
  // medians of the groups.
  const Totals t = Sum(all_);
  Print(Cells("total", all_.size(), t));
  std::printf("\nSolved %zu %s in %.1f s.\n", all_.size(),
              all_.size() == 1 ? "instance" : "instances", t.seconds);
  if (targets_.totalOverBest > 0) {
    // Rounded so that the limit printed is the one tested: a best known total of 7173 with 1 %
    // allowed gives 7244.73, so 7245 still meets it.
    const double most = std::round(t.best * (1 + targets_.totalOverBest));
    std::printf("Target: total %s ≤ %s (%s over the best known %s): %s, %s\n", measure_.c_str(),
                Whole(most).c_str(), TargetPercent(targets_.totalOverBest).c_str(),
                Whole(t.best).c_str(), Whole(t.value).c_str(),
                MetOrMissed(t.value <= most).c_str());
  }
  if (targets_.eachOverBest > 0) {
    std::string missed;
    for (const std::string& group : rowsOverTarget_) missed += (missed.empty() ? "" : ", ") + group;
    std::printf("Target: each within %s of its best known: %s%s\n",
                TargetPercent(targets_.eachOverBest).c_str(), MetOrMissed(missed.empty()).c_str(),
                missed.empty() ? "" : (" (" + missed + ")").c_str());
  }
  // Skipped when no optimum is known, which would otherwise divide by zero. With 500 known optima
  // and a share of 0.95, reaching 475 is enough.
  if (targets_.optimumShare > 0 && t.knownOptima > 0) {
    const double share = static_cast<double>(t.atKnownOptimum) / t.knownOptima;
    std::printf(
        "Target: the known optimum on ≥ %s of the %d instances whose LB meets the best "
        "known: %d (%s), %s\n",
        TargetPercent(targets_.optimumShare).c_str(), t.knownOptima, t.atKnownOptimum,
        Format("%.1f %%", share * 100).c_str(),
        MetOrMissed(share >= targets_.optimumShare).c_str());
  }
  if (targets_.slowestSeconds > 0) {
    std::printf("Target: none over %s s: the slowest %s ms, %s\n",
                Whole(targets_.slowestSeconds).c_str(), Whole(t.slowest * 1000).c_str(),
                MetOrMissed(t.slowest <= targets_.slowestSeconds).c_str());
  }
  // Only a note, because the best known value is that of a plan someone found and, unless the
  // lower bound meets it, a better one may exist.
  if (t.belowBest > 0) {
    std::printf("Note: %d below the best known, worth a look.\n", t.belowBest);
  }
  std::printf("\n");
  std::fflush(stdout);
}

void PrintSheetWorkshopReport(const std::string& title,
                              const std::vector<SheetWorkshopResult>& results,
                              std::optional<double> largeJobSeconds, double largeJobTargetSeconds) {
  std::vector<SheetResult> solved;
  int same = 0;
  for (const SheetWorkshopResult& r : results) {
    solved.push_back(r.result);
    same += r.samePlanTwice;
  }
  const Totals t = Sum(solved);
  const TextTable table({{"", 18, true},
                         {"jobs", 6},
                         {"sheets", 8},
                         {"proven", 6},
                         {"same plan twice", 15},
                         {"median ms", 9},
                         {"slowest ms", 10},
                         {"time limit hit", 14}});
  std::printf("%s\n\n", title.c_str());
  table.PrintHeader();
  table.PrintRow({"workshop", std::to_string(results.size()), Whole(t.value),
                  std::to_string(t.proven),
                  std::to_string(same) + " of " + std::to_string(results.size()),
                  Whole(t.median * 1000), Whole(t.slowest * 1000), std::to_string(t.stopped)});
  std::printf("\nSolved %zu %s twice each; times are the slower of the two solves.\n",
              results.size(), results.size() == 1 ? "job" : "jobs");
  // Here a time equal to the target is a miss, while Finish accepts a slowest time equal to its
  // limit.
  if (largeJobSeconds) {
    std::printf("Target: the 200-part job under %s s: %s ms, %s\n",
                Whole(largeJobTargetSeconds).c_str(), Whole(*largeJobSeconds * 1000).c_str(),
                MetOrMissed(*largeJobSeconds < largeJobTargetSeconds).c_str());
  }
  std::printf("\n");
  std::fflush(stdout);
}
