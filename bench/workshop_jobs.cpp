#include "workshop_jobs.h"

#include <algorithm>
#include <set>
#include <string>

#include "seeded_draw.h"

namespace {

constexpr Tenths kStockLengths[] = {60000, 90000, 117000, 120000};
constexpr Tenths kShortestPiece = 2000;

CutJob WorkshopJob(SeededDraw& draw) {
  CutJob job;
  // One to three distinct stock lengths, shortest first.
  std::vector<Tenths> stock(std::begin(kStockLengths), std::end(kStockLengths));
  draw.Shuffle(stock);
  stock.resize(draw.Between(1, 3));
  std::sort(stock.begin(), stock.end());
  for (Tenths length : stock) job.stock.push_back({length, std::nullopt});
  // Half the jobs with more than one length have few bars of a shorter one left; the longest
  // stays unlimited, so every job can be cut.
  if (stock.size() > 1 && draw.Between(0, 1) == 0) {
    job.stock[draw.Between(0, static_cast<std::int64_t>(stock.size()) - 2)].limit =
        draw.Between(1, 20);
  }
  job.settings.kerf = draw.Between(0, 50);
  job.settings.trim = draw.Between(0, 200);

  // Some jobs are all short pieces, some reach the whole usable bar; half the lengths are
  // whole millimetres.
  const Tenths usable = UsableLength(stock.back(), job.settings);
  const Tenths longest = draw.Between(kShortestPiece + 1000, usable);
  const std::int64_t distinct = draw.Between(3, 40);
  std::set<Tenths> lengths;
  while (static_cast<std::int64_t>(lengths.size()) < distinct) {
    Tenths length = draw.Between(kShortestPiece, longest);
    if (draw.Between(0, 1) == 0) length -= length % 10;
    lengths.insert(length);
  }
  // 10 to 2,000 pieces, small jobs more often than large ones.
  const std::int64_t low = std::max<std::int64_t>(10, distinct);
  const std::int64_t pieces = draw.Between(low, draw.Between(low, 2000));
  for (auto it = lengths.rbegin(); it != lengths.rend(); ++it) job.pieces.push_back({*it, 1, ""});
  for (std::int64_t extra = distinct; extra < pieces; ++extra) {
    ++job.pieces[draw.Between(0, distinct - 1)].count;
  }
  return job;
}

}  // namespace

std::vector<BenchInstance> WorkshopJobs(std::uint64_t seed, int count) {
  std::vector<BenchInstance> jobs;
  for (int k = 0; k < count; ++k) {
    // A seed of its own per job, so that a sample gets the same jobs as the full run.
    SeededDraw draw(seed + static_cast<std::uint64_t>(k));
    const std::string number = std::to_string(k);
    jobs.push_back(
        {"workshop_" + std::string(2 - std::min<std::size_t>(2, number.size()), '0') + number,
         WorkshopJob(draw), std::nullopt, std::nullopt});
  }
  return jobs;
}
