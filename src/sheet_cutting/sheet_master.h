#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "cutting_plan/solve_control.h"
#include "sheet_cutting/sheet_model.h"

class ClpSimplex;

// A sheet pattern as a column of the covering models: how many of each part it holds.
struct SheetColumn {
  SheetPattern pattern;  // repeat 1
  std::vector<std::int64_t> counts;
};

// Costs of the sheet sizes in the smallest whole units they share, so that one size costs 1
// and the models count sheets.
std::vector<std::int64_t> CostUnits(const SheetJob& job);

// The LP over sheet patterns: the least cost that covers each part's demand within the sheet
// limits. A pattern counts for no more of a part than is asked. Each demand row has an
// artificial column of prohibitive cost, so the LP is always solvable.
class SheetMaster {
 public:
  SheetMaster(const SheetJob& job, std::vector<std::int64_t> costUnits);
  ~SheetMaster();
  SheetMaster(const SheetMaster&) = delete;
  SheetMaster& operator=(const SheetMaster&) = delete;

  // The demand and the sheets left to cover (the residual ones while rounding).
  void SetDemand(const std::vector<std::int64_t>& demand);
  void SetLimits(const std::vector<std::optional<std::int64_t>>& limits);

  // False when the pattern is known already.
  bool Add(const SheetColumn& column);
  const std::vector<SheetColumn>& Columns() const { return columns_; }

  struct Duals {
    std::vector<double> parts;   // >= 0
    std::vector<double> sheets;  // <= 0, the limits' prices
    double value = 0;
  };
  Duals Solve();
  std::vector<double> ColumnValues() const;
  // What a column saves at the duals: negative when it improves the LP.
  double ReducedCost(const SheetColumn& column, const Duals& duals) const;

 private:
  const SheetJob& job_;
  std::vector<std::int64_t> costUnits_;
  std::unique_ptr<ClpSimplex> lp_;
  std::vector<SheetColumn> columns_;
  std::set<std::pair<std::vector<std::int64_t>, int>> known_;
  std::vector<int> limitRow_;
  std::vector<std::int64_t> demand_;
};

// How often to cut each column: least cost covering the demand within the limits, by CBC on
// at most `maxNodes` nodes, warm-started with `start`; stops at a plan costing `bound`.
struct ColumnRepeats {
  std::optional<std::vector<std::int64_t>> better;  // better than the start, when found
  bool complete = false;                            // nothing is better than the best
};
ColumnRepeats ImproveRepeats(const SheetJob& job, const std::vector<std::int64_t>& costUnits,
                             const std::vector<SheetColumn>& columns,
                             const std::vector<std::int64_t>& start, std::int64_t bound,
                             std::int64_t maxNodes, const SolveClock& clock);
