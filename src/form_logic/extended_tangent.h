#pragma once

#include "form_logic/extended.h"

// Tangent to within one unit in the last place of extended precision (the C library's tanl
// is not, for some arguments).
Extended ExtendedTangent(Extended x);
