#pragma once

#include <cstdint>
#include <vector>

// The most valuable choice of items within a capacity, each item taken at most `count` times:
// a dynamic programme over the capacity in units of the weights' common divisor, so a sheet
// measured in tenths costs no more than the same sheet in millimetres; where that grid is
// still finer than a few thousand cells, over a coarser grid with the weights rounded up, so
// the work never grows with the sheet's size. Past `maxCells` cells in all it falls back to
// taking items by value per unit of weight. Same input, same choice.
struct KnapsackEntry {
  std::int64_t weight = 0;
  double value = 0;
  std::int64_t count = 0;
};

// `work`, when given, grows by the cells the programme fills: the measure of work that
// budgets the callers, the same on any machine.
std::vector<std::int64_t> SolveBoundedKnapsack(const std::vector<KnapsackEntry>& entries,
                                               std::int64_t capacity, std::int64_t* work = nullptr,
                                               std::int64_t maxCells = 4'000'000);

// The same knapsack for every prefix of the entries at once: one programme over the entries
// in order answers "the best choice among the first k" for every k, which is how a stack finds
// its best filling for every width at the cost of one.
class PrefixKnapsacks {
 public:
  PrefixKnapsacks(const std::vector<KnapsackEntry>& entries, std::int64_t capacity,
                  std::int64_t* work = nullptr);
  // The best value among the first `prefix` entries.
  double Best(std::size_t prefix) const { return bestOfPrefix_[prefix]; }
  std::vector<std::int64_t> Choice(std::size_t prefix) const;

 private:
  struct Piece {
    std::size_t entry;
    std::int64_t copies;
    std::int64_t weight;  // in cells
  };
  std::size_t entries_ = 0;
  std::int64_t cells_ = 0;
  std::vector<Piece> pieces_;
  std::vector<std::size_t> piecesOfPrefix_;
  std::vector<double> bestOfPrefix_;
  std::vector<std::uint8_t> took_;  // per piece, per cell: whether the piece was taken
};
