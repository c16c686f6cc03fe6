#pragma once

#include <vector>

#include "sheet_cutting/sheet_frame.h"

// Among layouts of the same parts on the same sheet, the one that keeps the most offcut area
// (then the largest single piece of waste) is the one worth cutting. Lays out each pattern's
// parts again by every rule on every frame of its sheet, and takes a layout that holds all of
// them and keeps more; the parts, the sheets and their cost stay as they are.
void PreferLargerOffcuts(const SheetJob& job, const std::vector<std::vector<Frame>>& frames,
                         std::vector<SheetPattern>& patterns);
