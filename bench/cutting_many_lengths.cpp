#include "cutting_many_lengths.h"

#include <set>
#include <vector>

#include "cutting_plan/pieces_csv.h"
#include "seeded_draw.h"

namespace {

constexpr int kRows = 100'000;
constexpr int kDistinctLengths = 2'000;
constexpr int kLabels = 20;
// From 10 cm to half the longer bar, in tenths of a millimetre.
constexpr Tenths kShortest = 1'000;
constexpr Tenths kLongest = 60'000;
constexpr std::int64_t kMostPerRow = 10;

}  // namespace

std::string ManyLengthsCsv(std::uint64_t seed) {
  SeededDraw draw(seed);
  std::set<Tenths> drawn;
  while (static_cast<int>(drawn.size()) < kDistinctLengths) {
    drawn.insert(draw.Between(kShortest, kLongest));
  }
  const std::vector<Tenths> lengths(drawn.begin(), drawn.end());
  std::string csv = std::string(kLabelColumn) + ";" + kLengthColumn + ";" + kCountColumn + "\n";
  for (int row = 0; row < kRows; ++row) {
    const Tenths length = lengths[draw.Between(0, kDistinctLengths - 1)];
    csv += "Поз. " + std::to_string(draw.Between(1, kLabels)) + ";" + MillimetreText(length) + ";" +
           std::to_string(draw.Between(1, kMostPerRow)) + "\n";
  }
  return csv;
}

CutJob ManyLengthsJob(std::uint64_t seed) {
  // The generator writes only what the reader takes: a job with no pieces, which the benchmark
  // reports as having no plan, would be the generator's fault.
  Expected<PiecesFile> read = ReadPiecesCsv(ManyLengthsCsv(seed));
  CutJob job;
  if (read) job.pieces = std::move(read->pieces);
  job.stock = {{60'000, std::nullopt}, {120'000, std::nullopt}};
  job.settings.kerf = 30;
  return job;
}

std::vector<BenchInstance> ManyLengthsJobs(int count) {
  std::vector<BenchInstance> jobs;
  for (int k = 0; k < count; ++k) {
    jobs.push_back({"many_lengths_" + std::to_string(k),
                    ManyLengthsJob(kManyLengthsSeed + static_cast<std::uint64_t>(k)), std::nullopt,
                    std::nullopt});
  }
  return jobs;
}
