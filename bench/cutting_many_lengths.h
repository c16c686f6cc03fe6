#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cutting_sets.h"

// A large job as a workshop's export gives it: 100,000 rows of 2,000 distinct lengths to a
// tenth of a millimetre (10 cm to 6 m, 1 to 10 pieces a row, about 550,000 pieces) and 20
// labels, on stock of 6 and 12 m with a kerf of 3 mm. The rows are drawn from a seed, the same
// on every machine and standard library; the job is the CSV read as `--cut` reads it, so the
// benchmark solves what the command line does. Job k of the set is drawn from seed + k.
constexpr std::uint64_t kManyLengthsSeed = 20270105;
constexpr int kManyLengthsJobs = 3;

// The pieces file, as `metal-calculator --cut` takes it.
std::string ManyLengthsCsv(std::uint64_t seed = kManyLengthsSeed);

// Its job, with the stock and kerf above (`--stock 6000 --stock 12000 --kerf 3`).
CutJob ManyLengthsJob(std::uint64_t seed = kManyLengthsSeed);

std::vector<BenchInstance> ManyLengthsJobs(int count = kManyLengthsJobs);
