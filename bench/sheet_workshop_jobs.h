#pragma once

#include <vector>

#include "sheet_sets.h"

// Our own sheet jobs, as a workshop writes them: one to three sheet sizes, some with few
// sheets in stock, kerf and trim, a few to forty part sizes, some parts that may not turn.
// The first is the large one: 200 parts of 40 sizes on 3000 × 1500 and 2500 × 1250 mm sheets,
// kerf 3 mm, trim 5 mm. Seeded, so the same on every machine and standard library; no
// published bounds (they stay zero).
std::vector<SheetBenchInstance> SheetWorkshopJobs();
