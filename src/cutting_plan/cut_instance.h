#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "cutting_plan/cut_model.h"
#include "cutting_plan/pattern_counts.h"

// The job as the solver sees it: pieces of equal length grouped into one item with a demand
// (so ten million pieces of a few lengths cost no more than a few), stock costs in units of the
// stock lengths' greatest common divisor (one bar costs 1 when there is one stock length).

struct CutItem {
  Tenths length = 0;
  std::int64_t demand = 0;
};

struct StockKind {
  Tenths length = 0;
  std::optional<std::int64_t> limit;
  std::int64_t cost = 0;  // length / CutInstance::costUnit

  // Whether any bar of this length may be cut.
  bool Available() const { return !limit || *limit > 0; }
};

struct CutInstance {
  std::vector<CutItem> items;  // longest first
  std::vector<StockKind> stocks;
  CutSettings settings;
  Tenths costUnit = 1;

  // Room for pieces on a bar, each piece counted with one kerf: usable length plus a kerf,
  // since the last piece may end at the bar's end without a cut.
  std::int64_t Capacity(std::size_t stock) const;
  std::int64_t Weight(std::size_t item) const;
  // Whether bars of more than one stock length may be cut.
  bool MixedLengths() const;
};

// Pieces per item on one bar of a stock kind.
struct Pattern {
  std::size_t stock = 0;
  PatternCounts counts;
};

// A plan: each pattern cut `repeats` times.
struct RepeatedPatterns {
  std::vector<Pattern> patterns;
  std::vector<std::int64_t> repeats;
};

CutInstance GroupJob(const CutJob& job);

bool PatternFits(const CutInstance& instance, const Pattern& pattern);

// The least whole cost not below an LP value (with room for its rounding errors).
std::int64_t RoundUpCost(double value);

// Total cost of repeated patterns.
std::int64_t PlanCost(const CutInstance& instance, const std::vector<Pattern>& patterns,
                      const std::vector<std::int64_t>& repeats);
