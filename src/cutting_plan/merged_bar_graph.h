#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "cutting_plan/cut_instance.h"

// One stock kind's arc-flow graph built merged (Brandão and Pedroso's main compression) without
// first listing every position pieces can reach, which for many lengths in tenths of a
// millimetre is most of the bar. Walking down the bar, longest piece first, a state is the last
// item cut, how many more of it may follow and the room left that the pieces still allowed can
// fill at most. That room decides every way the bar can go on, so states of equal room are one
// node, labelled by the capacity less the room (the start by 0). Every pattern within demand is
// a path, longest piece first, and every path fits on the bar.
struct BarArc {
  std::int64_t from;
  std::int64_t to;
  std::int64_t item;
};

struct BarGraphBudget {
  std::size_t arcs;   // piece arcs of the graph
  std::size_t steps;  // sums of pieces listed or looked up on the way, which bounds the memory
};

// The piece arcs by item, then node left, then node entered (the arcs to the end of the bar are
// the caller's: one from every node); nothing when the budget would not do.
std::optional<std::vector<BarArc>> MergedBarGraph(const CutInstance& instance, std::size_t stock,
                                                  const BarGraphBudget& budget);
