#pragma once

#include <vector>

#include "cutting_sets.h"

// Our own set: jobs as a workshop writes them, with several stock lengths, limits, kerf and
// trim, and lengths to a tenth of a millimetre. The same on every machine and standard library.
std::vector<BenchInstance> WorkshopJobs();
