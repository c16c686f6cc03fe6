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
