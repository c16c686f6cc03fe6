#pragma once

#include <cstdint>
#include <vector>

#include "cutting_sets.h"

// Our own set: jobs as a workshop writes them, with several stock lengths, limits, kerf and
// trim, and lengths to a tenth of a millimetre. The same on every machine and standard library.
// Job k is drawn from seed + k; another seed gives a set the solver was not tuned on.
constexpr std::uint64_t kWorkshopSeed = 20261216;
constexpr int kWorkshopJobs = 60;
std::vector<BenchInstance> WorkshopJobs(std::uint64_t seed = kWorkshopSeed,
                                        int count = kWorkshopJobs);
