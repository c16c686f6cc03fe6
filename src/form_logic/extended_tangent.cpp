#include "form_logic/extended_tangent.h"

#include <quadmath.h>

// Taken in quadruple precision and rounded once to extended: the quadruple result's error is
// far below half a unit of extended.
Extended ExtendedTangent(Extended x) {
  return static_cast<Extended>(tanq(static_cast<__float128>(x)));
}
