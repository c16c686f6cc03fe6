#pragma once

#include <cstdint>
#include <vector>

#include "sheet_cutting/sheet_master.h"
#include "sheet_cutting/sheet_pattern_building.h"

// Patterns that recombine the parts of two sheets of a plan: their parts together packed onto
// one sheet as fully as it takes, and the rest onto a second. Offered to the MIP beside the
// pool, they let it empty the plan's sheets one by one. Stops once `work` passes `workLimit`.
std::vector<SheetColumn> RepackPairs(const SheetJob& job,
                                     const std::vector<std::vector<Frame>>& frames,
                                     const std::vector<SheetColumn>& planColumns,
                                     const std::vector<std::int64_t>& repeats, std::int64_t& work,
                                     std::int64_t workLimit);
