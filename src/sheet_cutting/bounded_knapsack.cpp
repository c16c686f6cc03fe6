/*
 * Solves a knapsack with limited copies of each item by filling a table over capacity cells, then
 * walking back through the recorded decisions to recover the counts. One entry point solves a
 * single problem and may fall back to a greedy choice; the class keeps its decision table so that
 * the best choice for every prefix of the entries can be read from one run. Both size their grid
 * the same way and cap it at the same number of cells. Weights must be above zero, since
 * capacities are divided by them.
 */
#include "sheet_cutting/bounded_knapsack.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr std::int64_t kMostCells = 4096;

std::vector<std::int64_t> ByDensity(const std::vector<KnapsackEntry>& entries,
                                    std::int64_t capacity) {
  std::vector<std::size_t> order(entries.size());
  std::iota(order.begin(), order.end(), 0);
  // Compares value per weight by cross-multiplying, which avoids a division; the stable sort
  // leaves ties in input order, so the result is repeatable.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return entries[a].value * static_cast<double>(entries[b].weight) >
           entries[b].value * static_cast<double>(entries[a].weight);
  });
  std::vector<std::int64_t> taken(entries.size(), 0);
  for (const std::size_t i : order) {
    if (entries[i].value <= 0) continue;
    // Takes as many copies as still fit, so an entry heavier than what is left gets zero and
    // lighter ones later may still fill the gap.
    const std::int64_t fit = std::min(entries[i].count, capacity / entries[i].weight);
    taken[i] = fit;
    capacity -= fit * entries[i].weight;
  }
  return taken;
}

}  // namespace

std::vector<std::int64_t> SolveBoundedKnapsack(const std::vector<KnapsackEntry>& entries,
                                               std::int64_t capacity, std::int64_t* work,
                                               std::int64_t maxCells) {
  std::vector<std::int64_t> taken(entries.size(), 0);
  if (capacity <= 0) return taken;
  std::int64_t unit = 0;
  for (const KnapsackEntry& entry : entries) {
    if (entry.value > 0 && entry.count > 0 && entry.weight <= capacity) {
      unit = std::gcd(unit, entry.weight);
    }
  }
  // Zero means that no entry is both worth taking and able to fit. Otherwise the divisor loses
  // nothing: weights 400 and 600 in a capacity of 1500 give a unit of 200 and 7 whole units, and
  // the last 100 could not be used by any sum of them.
  if (unit == 0) return taken;
  // Too fine a grid: round every weight up and the capacity down to a coarser one, which keeps
  // every choice feasible and costs a little value at most.
  bool coarse = false;
  if (capacity / unit + 1 > kMostCells) {
    // The division rounds up so that the cells stay within the limit: a capacity of 10000 gives a
    // unit of 3 and 3334 cells.
    unit = (capacity + kMostCells - 2) / (kMostCells - 1);
    coarse = true;
  }
  const auto units = [&](std::int64_t weight) {
    return coarse ? (weight + unit - 1) / unit : weight / unit;
  };
  const std::int64_t cells = capacity / unit + 1;

  // Each item split into pieces of 1, 2, 4, ... copies: a 0/1 knapsack over the pieces.
  struct Piece {
    std::size_t entry;
    std::int64_t copies;
    std::int64_t weight;  // in units
    double value;
  };
  std::vector<Piece> pieces;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const KnapsackEntry& entry = entries[i];
    if (entry.value <= 0 || entry.count <= 0 || entry.weight > capacity) continue;
    // Copies that could never fit together are dropped first. A remainder of 13 then splits into
    // 1, 2, 4 and 6, from which every count from 0 to 13 can be made.
    std::int64_t left = std::min(entry.count, capacity / entry.weight);
    for (std::int64_t copies = 1; left > 0; copies *= 2) {
      const std::int64_t take = std::min(copies, left);
      pieces.push_back({i, take, take * units(entry.weight), entry.value * take});
      left -= take;
    }
  }
  if (static_cast<std::int64_t>(pieces.size()) * cells > maxCells) {
    // The greedy way uses the exact weights and capacity, not the rounded ones, and adds nothing
    // to `work`.
    return ByDensity(entries, capacity);
  }

  if (work) *work += static_cast<std::int64_t>(pieces.size()) * cells + 1;
  // All cells start at zero, so a cell means "at most this much weight" and the last one holds the
  // best value overall.
  std::vector<double> best(cells, 0.0);
  std::vector<std::vector<bool>> took(pieces.size(), std::vector<bool>(cells, false));
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    const std::int64_t weight = pieces[p].weight;
    // Runs downwards so that best[c - weight] is still the value without this piece; upwards, one
    // piece could be taken twice.
    for (std::int64_t c = cells - 1; c >= weight; --c) {
      const double with = best[c - weight] + pieces[p].value;
      // The small margin keeps rounding noise from counting as a gain; on a tie the earlier choice
      // stands.
      if (with > best[c] + 1e-12) {
        best[c] = with;
        took[p][c] = true;
      }
    }
  }
  std::int64_t c = cells - 1;
  // Pieces are undone in reverse order: each decision was recorded for the capacity left after the
  // later pieces had taken theirs.
  for (std::size_t p = pieces.size(); p-- > 0;) {
    if (took[p][c]) {
      taken[pieces[p].entry] += pieces[p].copies;
      c -= pieces[p].weight;
    }
  }
  return taken;
}

// Entries are processed strictly in order, and after each one the best value and the number of
// pieces so far are noted. An entry that is skipped still gets a record, so index k always means
// the first k entries, with index 0 for none.
PrefixKnapsacks::PrefixKnapsacks(const std::vector<KnapsackEntry>& entries, std::int64_t capacity,
                                 std::int64_t* work)
    : entries_(entries.size()) {
  std::int64_t unit = 0;
  for (const KnapsackEntry& entry : entries) {
    if (entry.value > 0 && entry.count > 0 && entry.weight <= capacity) {
      unit = std::gcd(unit, entry.weight);
    }
  }
  const bool coarse = unit > 0 && capacity / unit + 1 > kMostCells;
  if (coarse) unit = (capacity + kMostCells - 2) / (kMostCells - 1);
  cells_ = unit == 0 ? 1 : capacity / unit + 1;
  std::vector<double> best(cells_, 0.0);
  bestOfPrefix_.push_back(0.0);
  piecesOfPrefix_.push_back(0);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const KnapsackEntry& entry = entries[i];
    if (entry.value > 0 && entry.count > 0 && entry.weight <= capacity) {
      const std::int64_t cellsEach =
          coarse ? (entry.weight + unit - 1) / unit : entry.weight / unit;
      std::int64_t left = std::min(entry.count, capacity / entry.weight);
      for (std::int64_t copies = 1; left > 0; copies *= 2) {
        const std::int64_t take = std::min(copies, left);
        const Piece piece{i, take, take * cellsEach};
        const std::size_t row = took_.size();
        took_.resize(row + static_cast<std::size_t>(cells_), 0);
        // The row pointer is taken after the resize, which may move the storage.
        std::uint8_t* took = took_.data() + row;
        double* values = best.data();
        const double value = entry.value * static_cast<double>(take);
        for (std::int64_t c = cells_ - 1; c >= piece.weight; --c) {
          const double with = values[c - piece.weight] + value;
          if (with > values[c] + 1e-12) {
            values[c] = with;
            took[c] = 1;
          }
        }
        if (work) *work += cells_;
        pieces_.push_back(piece);
        left -= take;
      }
    }
    bestOfPrefix_.push_back(best[cells_ - 1]);
    piecesOfPrefix_.push_back(pieces_.size());
  }
}

// Walks back from the last piece of the prefix only; rows of later pieces are ignored, as they
// cannot have changed earlier decisions. `prefix` may run from 0 to the number of entries.
std::vector<std::int64_t> PrefixKnapsacks::Choice(std::size_t prefix) const {
  std::vector<std::int64_t> taken(entries_, 0);
  std::int64_t c = cells_ - 1;
  for (std::size_t p = piecesOfPrefix_[prefix]; p-- > 0;) {
    if (took_[p * static_cast<std::size_t>(cells_) + static_cast<std::size_t>(c)]) {
      taken[pieces_[p].entry] += pieces_[p].copies;
      c -= pieces_[p].weight;
    }
  }
  return taken;
}
