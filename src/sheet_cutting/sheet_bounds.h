#pragma once

#include <cstdint>

#include "sheet_cutting/sheet_model.h"

// Lower bounds that hold for every cutting, staged or not. With one sheet size: the best of
// the area bound and the dual-feasible-function bounds of Fekete and Schepers and of Carlier,
// Clautiaux and Moukrim (each part counted in its cheaper orientation where it may turn). With
// several: the parts' area at the cheapest cost per area.
struct SheetBounds {
  std::int64_t cost = 0;
  std::int64_t sheets = 0;
};

SheetBounds SheetLowerBounds(const SheetJob& job);
