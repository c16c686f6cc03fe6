#include "sheet_workshop_jobs.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "seeded_draw.h"

namespace {

constexpr int kJobs = 30;
constexpr std::uint64_t kSeed = 20270301;
constexpr Tenths kSmallestSide = 500;
// Length × width, each inside the next, so the last one drawn holds every part.
constexpr std::pair<Tenths, Tenths> kSheetSizes[] = {
    {25000, 12500}, {30000, 15000}, {60000, 15000}, {60000, 20000}};
// Parts up to about 3000 × 1500 mm, where the sheet allows.
constexpr Tenths kLongestPart = 30000, kWidestPart = 15000;

enum class Turning { All, Some, None };

using PartSize = std::pair<Tenths, Tenths>;

// `total` parts over the sizes, at least one of each, the larger sizes first.
std::vector<SheetPart> Parts(SeededDraw& draw, const std::set<PartSize>& sizes, std::int64_t total,
                             Turning turning) {
  std::vector<SheetPart> parts;
  for (auto it = sizes.rbegin(); it != sizes.rend(); ++it) {
    // Some parts keep to the sheet's grain or its brushed finish.
    const bool mayRotate =
        turning == Turning::All || (turning == Turning::Some && draw.Between(0, 2) != 0);
    parts.push_back({it->first, it->second, 1, "", mayRotate});
  }
  const auto distinct = static_cast<std::int64_t>(parts.size());
  for (std::int64_t extra = distinct; extra < total; ++extra) {
    ++parts[draw.Between(0, distinct - 1)].count;
  }
  return parts;
}

// The large job: small and middling parts, whole millimetres.
SheetJob LargeJob(SeededDraw& draw) {
  SheetJob job;
  job.sheets = {{30000, 15000, std::nullopt, std::nullopt},
                {25000, 12500, std::nullopt, std::nullopt}};
  job.settings.kerf = 30;
  job.settings.trim = 50;
  std::set<PartSize> sizes;
  while (sizes.size() < 40)
    sizes.insert({draw.Between(100, 1200) * 10, draw.Between(80, 700) * 10});
  job.parts = Parts(draw, sizes, 200, Turning::All);
  return job;
}

SheetJob SeededJob(SeededDraw& draw) {
  SheetJob job;
  std::vector<PartSize> sheets(std::begin(kSheetSizes), std::end(kSheetSizes));
  draw.Shuffle(sheets);
  sheets.resize(draw.Between(1, 3));
  std::sort(sheets.begin(), sheets.end());
  for (const auto& [length, width] : sheets) {
    job.sheets.push_back({length, width, std::nullopt, std::nullopt});
  }
  // Half the jobs with more than one size have few sheets of a smaller one; the largest stays
  // unlimited, so every job can be cut.
  if (job.sheets.size() > 1 && draw.Between(0, 1) == 0) {
    job.sheets[draw.Between(0, static_cast<std::int64_t>(job.sheets.size()) - 2)].limit =
        draw.Between(1, 5);
  }
  job.settings.kerf = draw.Between(0, 50);
  job.settings.trim = draw.Between(0, 200);

  // Some jobs are all small parts, some reach the whole usable sheet; half the sizes are whole
  // millimetres.
  const SheetSize& largest = job.sheets.back();
  const Tenths usableLength = std::min(largest.length - 2 * job.settings.trim, kLongestPart);
  const Tenths usableWidth = std::min(largest.width - 2 * job.settings.trim, kWidestPart);
  const Tenths longest = draw.Between(kSmallestSide + 1000, usableLength);
  const Tenths widest = draw.Between(kSmallestSide + 500, usableWidth);
  const std::int64_t distinct = draw.Between(3, 40);
  const bool wholeMillimetres = draw.Between(0, 1) == 0;
  std::set<PartSize> sizes;
  while (static_cast<std::int64_t>(sizes.size()) < distinct) {
    Tenths length = draw.Between(kSmallestSide, longest);
    Tenths width = draw.Between(kSmallestSide, widest);
    if (wholeMillimetres) {
      length -= length % 10;
      width -= width % 10;
    }
    sizes.insert({length, width});
  }
  // 10 to 300 parts, small jobs more often than large ones; a quarter of the jobs turn no
  // part, another quarter only some.
  const std::int64_t low = std::max<std::int64_t>(10, distinct);
  const std::int64_t total = draw.Between(low, draw.Between(low, 300));
  const std::int64_t turning = draw.Between(0, 3);
  job.parts = Parts(draw, sizes, total,
                    turning == 0   ? Turning::None
                    : turning == 1 ? Turning::Some
                                   : Turning::All);
  return job;
}

}  // namespace

std::vector<SheetBenchInstance> SheetWorkshopJobs() {
  std::vector<SheetBenchInstance> jobs;
  for (int k = 1; k <= kJobs; ++k) {
    // A seed of its own per job, so that a sample gets the same jobs as the full run.
    SeededDraw draw(kSeed + k);
    const std::string number = std::to_string(k);
    SheetBenchInstance instance;
    instance.name =
        "workshop_" + std::string(2 - std::min<std::size_t>(2, number.size()), '0') + number;
    instance.job = k == 1 ? LargeJob(draw) : SeededJob(draw);
    jobs.push_back(std::move(instance));
  }
  return jobs;
}
