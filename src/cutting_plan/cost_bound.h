#pragma once

#include <cstdint>

#include "cutting_plan/cut_instance.h"

// Lower bounds that whole bars impose on top of the LP.

// The least total cost that some bars can make (within the limits) not below the LP value: no
// plan costs less. With several stock lengths whose divisor is small, rounding the LP value up
// to a whole unit gains almost nothing; this gains up to a bar. Falls back to plain rounding
// when the sums to list are too many.
std::int64_t ReachableCostBound(const CutInstance& instance, double lpValue);
// The same from a whole cost.
std::int64_t ReachableCostFrom(const CutInstance& instance, std::int64_t cost);

// The bound of the pieces' total length (each with its kerf) on the stock that gives the most
// room for its cost: weak beside the LP, but free, and met by many first-fit plans.
std::int64_t TotalLengthBound(const CutInstance& instance);

// The fewest bars whose costs (within the limits) add up to at least `cost`: longest first.
std::int64_t FewestBarsCosting(const CutInstance& instance, std::int64_t cost);

// The fewest bars whose costs (within the limits) add up to exactly `cost`: no plan of that
// cost has fewer. Falls back to FewestBarsCosting when the sums to list are too many, or when
// no bars make that total.
std::int64_t FewestBarsMaking(const CutInstance& instance, std::int64_t cost);
