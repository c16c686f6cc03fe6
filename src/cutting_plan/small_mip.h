#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "cutting_plan/solve_control.h"

// A MIP with whole objective coefficients, built column by column and row by row, solved by
// CBC on one thread. The search is bounded by a number of branch-and-bound nodes, never by the
// clock, so it finds the same solution on any machine; the solve's time limit and Cancel only
// stop it early (and the clock remembers a time limit that fired).
class SmallMip {
 public:
  int AddColumn(double upper, double cost, bool integer);
  void AddRow(const std::vector<int>& columns, const std::vector<double>& elements, double lower,
              double upper);
  double Value(const std::vector<double>& solution) const;

  struct Search {
    double enough = -std::numeric_limits<double>::infinity();  // stop at a solution this good
    std::int64_t maxNodes = 0;
    std::int64_t maxIterations = 2'000'000'000;  // simplex iterations in all
    // Without a start: only solutions below this are searched for.
    double cutoff = std::numeric_limits<double>::infinity();
    bool cuts = false;  // probing and Gomory cuts, for models whose LP bound must be raised
    bool strongBranching = true;  // worth its cost only where a proof is sought
  };
  struct Outcome {
    std::optional<std::vector<double>> better;  // better than the start by a whole unit
    bool complete = false;  // the search ended: nothing is better than the best solution
    double bound = -std::numeric_limits<double>::infinity();  // no solution is better
  };
  // `start` (may be empty) is a known solution: only better ones are searched for.
  Outcome Solve(const std::vector<double>& start, const Search& search,
                const SolveClock& clock) const;

 private:
  std::vector<double> upper_, cost_, rowLower_, rowUpper_;
  std::vector<int> integers_;
  std::vector<std::pair<std::vector<int>, std::vector<double>>> rows_;
};
