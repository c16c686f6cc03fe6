#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cutting_plan/cut_model.h"

// The benchmark's instances: the published one-dimensional cutting sets in a directory laid out
// as ../shared/benchmarks/cutting beside the checkout (README.md there), and our own workshop jobs.

struct BenchInstance {
  std::string name;
  CutJob job;
  // Published bounds on the fewest bars (optima.tsv); none for our own jobs.
  std::optional<std::int64_t> lowerBound;
  std::optional<std::int64_t> upperBound;
};

// Time targets, printed as met or missed; a zero target is none.
struct TimeTargets {
  double slowestSeconds = 0;
  double medianSeconds = 0;
};

struct BenchSet {
  std::string key;    // as named on the command line
  std::string title;  // as printed
  TimeTargets targets;
  std::vector<std::string> files;  // in the sets' directory; none for the workshop set
  std::vector<BenchInstance> instances;
};

// The bar count that counts as optimal: the proven optimum or, where BPPLib's table is older
// than the solution (LB < UB), the lower bound; none for our own jobs.
std::optional<std::int64_t> OptimalBars(const BenchInstance& instance);

// Every set, published ones first, in the order printed; instances not read yet.
std::vector<BenchSet> AllSets();

// Reads a published set's instances from `dir`, sorted by name, taking only every k-th when
// `sample` > 0 so that about `sample` are taken. The message says what could not be read, or
// which names optima.tsv lacks.
Status LoadPublishedSet(const std::string& dir, BenchSet& set, int sample);

// The files in `dir` that look like instance sets but no set reads.
std::vector<std::string> UnreadFiles(const std::string& dir);

// Every k-th of `count` items so that `sample` of them are taken; all when `sample` <= 0.
std::vector<std::size_t> SampleIndices(std::size_t count, int sample);
