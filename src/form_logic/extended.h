#pragma once

#include <limits>

// The calculations are defined in x87 extended precision: 64-bit significand, round to nearest.
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "long double must be the x87 extended format (64-bit significand)");
