#include "cutting_plan/integer_rounding.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct RoundingCase {
  const char* name;
  int lengths;          // distinct piece lengths
  std::int64_t pieces;  // of each, at most
};

void PrintTo(const RoundingCase& c, std::ostream* out) { *out << c.name; }

// Lengths from 200 to 350 mm by a fixed sequence, so that the LP leaves fractions, on 1000 mm
// bars with a kerf of 2 mm.
CutJob Job(const RoundingCase& c) {
  CutJob job;
  std::uint32_t state = 12345;
  for (int k = 0; k < c.lengths; ++k) {
    state = state * 1103515245u + 12345u;
    const Tenths length = 2000 + static_cast<Tenths>((state >> 8) % 1501);
    job.pieces.push_back({length, 1 + static_cast<std::int64_t>((state >> 4) % c.pieces), ""});
  }
  job.stock = {{10000, std::nullopt}};
  job.settings.kerf = 20;
  return job;
}

class RecursiveRounding : public testing::TestWithParam<RoundingCase> {};

// Over a hundred bars with no whole LP value: patterns near a whole bar are cut along with the
// largest. A few dozen: one at a time. Either way every piece is cut, and the plan stays within
// a bar of the LP.
TEST_P(RecursiveRounding, CoversTheDemandWithinABarOfTheLp) {
  const CutInstance instance = GroupJob(Job(GetParam()));
  SolveOptions options;
  options.timeLimitSeconds = 3600;
  const SolveClock clock(options);
  PatternMaster master(instance);
  const PatternMaster::Result lp = master.Solve(clock, PatternMaster::Stop::AtConvergence);
  ASSERT_TRUE(lp.converged);
  const auto repeats = RoundRecursively(master, instance, clock);
  ASSERT_TRUE(repeats.has_value());

  std::vector<std::int64_t> cut(instance.items.size(), 0);
  std::int64_t bars = 0;
  for (std::size_t p = 0; p < repeats->size(); ++p) {
    bars += (*repeats)[p];
    for (std::size_t i = 0; i < cut.size(); ++i) {
      cut[i] += master.Patterns()[p].counts[i] * (*repeats)[p];
    }
  }
  std::int64_t surplus = 0;
  for (std::size_t i = 0; i < cut.size(); ++i) {
    EXPECT_GE(cut[i], instance.items[i].demand) << "item " << i;
    surplus += cut[i] - instance.items[i].demand;
  }
  const auto lpBars = static_cast<std::int64_t>(std::ceil(lp.lowerBound - 1e-6));
  EXPECT_LE(bars, lpBars + 1);
  // Nothing is cut along beyond the demand left: at most a bar's worth of pieces is over.
  EXPECT_LE(surplus, 5);
}

INSTANTIATE_TEST_SUITE_P(Cases, RecursiveRounding,
                         testing::Values(RoundingCase{"few bars", 60, 3},
                                         RoundingCase{"many bars", 400, 1}),
                         [](const testing::TestParamInfo<RoundingCase>& info) {
                           return info.index == 0 ? std::string("FewBars")
                                                  : std::string("ManyBars");
                         });

}  // namespace
