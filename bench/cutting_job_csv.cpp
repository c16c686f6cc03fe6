// Writes the benchmark's many-lengths job as the pieces file `metal-calculator --cut` reads,
// so that the command line's time and memory can be measured on it:
//
//   cutting_job_csv [--seed N] pieces.csv
//   /usr/bin/time -v metal-calculator --cut pieces.csv --stock 6000 --stock 12000 --kerf 3 \
//       --out plan.json
#include <fstream>
#include <iostream>
#include <string>

#include "bench_options.h"
#include "cutting_many_lengths.h"

int main(int argc, char** argv) {
  std::uint64_t seed = kManyLengthsSeed;
  std::string path;
  bool bad = false;
  for (int a = 1; a < argc && !bad; ++a) {
    const std::string arg = argv[a];
    if (arg == "--seed" && a + 1 < argc) {
      const std::optional<std::int64_t> read = ReadWholeNumber(argv[++a]);
      bad = !read || *read < 0;
      if (!bad) seed = static_cast<std::uint64_t>(*read);
    } else {
      bad = !path.empty() || arg.empty() || arg[0] == '-';
      path = arg;
    }
  }
  if (bad || path.empty()) {
    std::cerr << "usage: cutting_job_csv [--seed N] FILE\n";
    return 2;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << ManyLengthsCsv(seed);
  out.close();
  if (!out) {
    std::cerr << "cannot write " << path << "\n";
    return 1;
  }
  return 0;
}
