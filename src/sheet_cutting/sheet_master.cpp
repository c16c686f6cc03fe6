/*
 * Keeps a linear program over sheet patterns and separately searches for whole repeat counts of
 * given patterns. SheetMaster takes columns through Add, and Solve returns prices with which
 * ReducedCost judges further columns. SetDemand and SetLimits change the right-hand sides while
 * the columns stay. Both models cap a pattern's count of a part at the demand and measure cost in
 * the units of CostUnits.
 */
#include "sheet_cutting/sheet_master.h"

#include <ClpSimplex.hpp>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "cutting_plan/small_mip.h"

namespace {

// Multiplied by the dearest sheet's units, so leaving one piece to an artificial column costs as
// much as a million such sheets.
constexpr double kArtificialCost = 1e6;

}  // namespace

std::vector<std::int64_t> CostUnits(const SheetJob& job) {
  std::int64_t unit = 0;
  // Starting from zero works because gcd(0, x) is x. Costs of 600 and 900 give the unit 300 and
  // the results 2 and 3; if every cost is zero the unit stays zero and the division below is
  // skipped.
  for (const SheetSize& sheet : job.sheets) unit = std::gcd(unit, SheetCost(job, sheet));
  std::vector<std::int64_t> units;
  for (const SheetSize& sheet : job.sheets) {
    units.push_back(unit == 0 ? 0 : SheetCost(job, sheet) / unit);
  }
  return units;
}

SheetMaster::SheetMaster(const SheetJob& job, std::vector<std::int64_t> costUnits)
    : job_(job), costUnits_(std::move(costUnits)), lp_(std::make_unique<ClpSimplex>()) {
  lp_->setLogLevel(0);
  lp_->setOptimizationDirection(1);
  int rows = static_cast<int>(job.parts.size());
  // Limit rows follow the part rows; -1 marks a size without a limit, which gets no row.
  for (const SheetSize& sheet : job.sheets) limitRow_.push_back(sheet.limit ? rows++ : -1);
  lp_->resize(rows, 0);
  // Needs at least one sheet size, since the maximum is dereferenced.
  const std::int64_t dearest = *std::max_element(costUnits_.begin(), costUnits_.end());
  for (std::size_t p = 0; p < job.parts.size(); ++p) {
    const int row = static_cast<int>(p);
    const double one = 1.0;
    // The artificial columns take the first places, one per part, so pattern column c is LP column
    // parts + c everywhere below.
    lp_->addColumn(1, &row, &one, 0.0, COIN_DBL_MAX,
                   kArtificialCost * static_cast<double>(std::max<std::int64_t>(dearest, 1)));
    lp_->setRowLower(row, static_cast<double>(job.parts[p].count));
    lp_->setRowUpper(row, COIN_DBL_MAX);
  }
  for (const SheetPart& part : job.parts) demand_.push_back(part.count);
  std::vector<std::optional<std::int64_t>> limits;
  for (const SheetSize& sheet : job.sheets) limits.push_back(sheet.limit);
  SetLimits(limits);
}

void SheetMaster::SetDemand(const std::vector<std::int64_t>& demand) {
  // A pattern counts for no more of a part than is asked: a sliver of a sheet full of a part
  // must not pass for covering a small residual demand.
  const std::size_t first = job_.parts.size();
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    for (std::size_t p = 0; p < demand.size(); ++p) {
      const std::int64_t count = columns_[c].counts[p];
      // Only coefficients whose capped value changes are touched. For a count of 5, going from
      // demand 8 to 6 changes nothing, while going to 3 lowers the entry to 3. The stored counts
      // stay uncapped, so a later rise in demand restores the entry.
      if (std::min(count, demand_[p]) != std::min(count, demand[p])) {
        lp_->modifyCoefficient(static_cast<int>(p), static_cast<int>(first + c),
                               static_cast<double>(std::min(count, demand[p])), true);
      }
    }
  }
  // Replaced only after the loop, which compares against the old demand; Add and ReducedCost cap
  // by this value from here on.
  demand_ = demand;
  for (std::size_t p = 0; p < demand.size(); ++p) {
    lp_->setRowLower(static_cast<int>(p), static_cast<double>(demand[p]));
  }
}

void SheetMaster::SetLimits(const std::vector<std::optional<std::int64_t>>& limits) {
  for (std::size_t s = 0; s < limits.size(); ++s) {
    // Which sizes have a row is settled in the constructor: a limit passed for a size without one
    // is ignored, and an empty limit for a size with one means zero sheets.
    if (limitRow_[s] < 0) continue;
    lp_->setRowLower(limitRow_[s], -COIN_DBL_MAX);
    lp_->setRowUpper(limitRow_[s], static_cast<double>(limits[s].value_or(0)));
  }
}

// Defined here, where ClpSimplex is a complete type, as unique_ptr needs to delete it; the header
// only declares the class.
SheetMaster::~SheetMaster() = default;

bool SheetMaster::Add(const SheetColumn& column) {
  // Two layouts with equal counts on the same sheet size are one column to the LP, so the first
  // layout is kept.
  if (!known_.insert({column.counts, column.pattern.sheet}).second) return false;
  std::vector<int> rows;
  std::vector<double> elements;
  for (std::size_t p = 0; p < column.counts.size(); ++p) {
    if (column.counts[p] == 0) continue;
    rows.push_back(static_cast<int>(p));
    elements.push_back(static_cast<double>(std::min(column.counts[p], demand_[p])));
  }
  if (limitRow_[column.pattern.sheet] >= 0) {
    rows.push_back(limitRow_[column.pattern.sheet]);
    elements.push_back(1.0);
  }
  lp_->addColumn(static_cast<int>(rows.size()), rows.data(), elements.data(), 0.0, COIN_DBL_MAX,
                 static_cast<double>(costUnits_[column.pattern.sheet]));
  columns_.push_back(column);
  return true;
}

SheetMaster::Duals SheetMaster::Solve() {
  lp_->primal();
  Duals duals;
  const double* row = lp_->dualRowSolution();
  for (std::size_t p = 0; p < job_.parts.size(); ++p) {
    // Prices of covering rows cannot be negative in a minimisation, nor those of limit rows
    // positive; clamping removes the solver's rounding noise.
    duals.parts.push_back(std::max(0.0, row[p]));
  }
  for (std::size_t s = 0; s < job_.sheets.size(); ++s) {
    duals.sheets.push_back(limitRow_[s] < 0 ? 0.0 : std::min(0.0, row[limitRow_[s]]));
  }
  duals.value = lp_->objectiveValue();
  return duals;
}

std::vector<double> SheetMaster::ColumnValues() const {
  const double* solution = lp_->primalColumnSolution();
  // Skips the artificial columns, so the values line up with Columns(). Demand left uncovered
  // shows only in the objective value.
  const std::size_t first = job_.parts.size();
  return std::vector<double>(solution + first, solution + first + columns_.size());
}

double SheetMaster::ReducedCost(const SheetColumn& column, const Duals& duals) const {
  // A limit's price is at most zero, so subtracting it makes a scarce sheet dearer. With cost 1,
  // no limit price, counts 2 and 2 and part prices 0.3 and 0.25, the result is 1 - 0.6 - 0.5 =
  // -0.1.
  double reduced =
      static_cast<double>(costUnits_[column.pattern.sheet]) - duals.sheets[column.pattern.sheet];
  for (std::size_t p = 0; p < column.counts.size(); ++p) {
    reduced -= duals.parts[p] * static_cast<double>(std::min(column.counts[p], demand_[p]));
  }
  return reduced;
}

ColumnRepeats ImproveRepeats(const SheetJob& job, const std::vector<std::int64_t>& costUnits,
                             const std::vector<SheetColumn>& columns,
                             const std::vector<std::int64_t>& start, std::int64_t bound,
                             std::int64_t maxNodes, const SolveClock& clock) {
  SmallMip mip;
  for (const SheetColumn& column : columns) {
    // No column is cut more often than the demand of its rarest part asks for.
    std::int64_t most = 0;
    for (std::size_t p = 0; p < column.counts.size(); ++p) {
      if (column.counts[p] > 0) {
        // Rounds up, and takes the largest need over the column's parts: demands 10 and 9 with
        // counts 4 and 1 give 3 and 9, so the limit is 9.
        most = std::max(most, (job.parts[p].count + column.counts[p] - 1) / column.counts[p]);
      }
    }
    mip.AddColumn(static_cast<double>(most), static_cast<double>(costUnits[column.pattern.sheet]),
                  true);
  }
  // Demand here is the job's full demand, not the residual one SheetMaster may hold, so the start
  // values must be repeats for the whole job, in column order.
  for (std::size_t p = 0; p < job.parts.size(); ++p) {
    std::vector<int> used;
    std::vector<double> counts;
    for (std::size_t c = 0; c < columns.size(); ++c) {
      if (columns[c].counts[p] == 0) continue;
      used.push_back(static_cast<int>(c));
      counts.push_back(static_cast<double>(std::min(columns[c].counts[p], job.parts[p].count)));
    }
    mip.AddRow(used, counts, static_cast<double>(job.parts[p].count), COIN_DBL_MAX);
  }
  for (std::size_t s = 0; s < job.sheets.size(); ++s) {
    if (!job.sheets[s].limit) continue;
    std::vector<int> used;
    for (std::size_t c = 0; c < columns.size(); ++c) {
      if (columns[c].pattern.sheet == static_cast<int>(s)) used.push_back(static_cast<int>(c));
    }
    mip.AddRow(used, std::vector<double>(used.size(), 1.0), -COIN_DBL_MAX,
               static_cast<double>(*job.sheets[s].limit));
  }
  SmallMip::Search search;
  // The bound is compared with the objective, so it must be in cost units, not money.
  search.enough = static_cast<double>(bound);
  search.maxNodes = maxNodes;
  search.strongBranching = false;
  std::vector<double> startValues(start.begin(), start.end());
  const SmallMip::Outcome outcome = mip.Solve(startValues, search, clock);
  ColumnRepeats repeats;
  repeats.complete = outcome.complete;
  if (outcome.better) {
    std::vector<std::int64_t> better;
    // Solver values may be slightly off whole numbers; truncating 2.9999999 would lose a sheet.
    for (const double value : *outcome.better) better.push_back(std::llround(value));
    repeats.better = std::move(better);
  }
  return repeats;
}
