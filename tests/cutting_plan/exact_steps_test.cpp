#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "cutting_plan/cut_solver.h"
#include "cutting_plan/plan_checker.h"
#include "cutting_plan/plan_json.h"

namespace {

constexpr std::optional<std::int64_t> kAny = std::nullopt;

// The stages after rounding the LP, which run only when rounding falls short of the bound.
const std::set<std::string> kStagesAfterRounding = {
    "Перебор наборов заготовок", "Поиск плана по найденным раскроям", "Поиск плана с возвратами",
    "Поиск плана среди всех лучших раскроев", "Точное решение"};

// 341 x 2, 169 x 3, 377 x 4, 204 x 3, 140 x 2 and 312 mm with kerf 3 on 1000 mm bars.
CutJob OneStockJob() {
  return {
      {{3410, 2, ""}, {1690, 3, ""}, {3770, 4, ""}, {2040, 3, ""}, {1400, 2, ""}, {3120, 1, ""}},
      {{10000, kAny}},
      {30, 0, 0}};
}

// Whether the weights (longest first) go into bins of the rooms, by trying every bin for each.
bool Packs(const std::vector<std::int64_t>& weights, std::size_t next,
           std::vector<std::int64_t>& rooms) {
  if (next == weights.size()) return true;
  for (std::size_t b = 0; b < rooms.size(); ++b) {
    if (rooms[b] < weights[next]) continue;
    // Bins with equal room left are alike: try the first of them only.
    bool tried = false;
    for (std::size_t a = 0; a < b; ++a) tried = tried || rooms[a] == rooms[b];
    if (tried) continue;
    rooms[b] -= weights[next];
    const bool packed = Packs(weights, next + 1, rooms);
    rooms[b] += weights[next];
    if (packed) return true;
  }
  return false;
}

// The one-stock case checked without the solver: every piece takes its length and a kerf, a
// bar its length and a kerf (the last piece needs no cut).
TEST(ExactStepCase, OneStockLengthNeedsFive) {
  const CutJob job = OneStockJob();
  std::vector<std::int64_t> weights;
  for (const PieceDemand& piece : job.pieces) {
    for (std::int64_t n = 0; n < piece.count; ++n) weights.push_back(piece.length + 30);
  }
  std::sort(weights.rbegin(), weights.rend());
  std::vector<std::int64_t> four(4, 10000 + 30), five(5, 10000 + 30);
  EXPECT_FALSE(Packs(weights, 0, four));
  EXPECT_TRUE(Packs(weights, 0, five));
}

struct ExactCase {
  const char* name;
  CutJob job;
  Tenths stockTotal;
  std::int64_t bars;
};

void PrintTo(const ExactCase& c, std::ostream* out) { *out << c.name; }

class ExactStep : public testing::TestWithParam<ExactCase> {};

TEST_P(ExactStep, FindsAndProvesTheOptimum) {
  const ExactCase& c = GetParam();
  std::set<std::string> stages;
  SolveOptions options;
  options.timeLimitSeconds = 3600;
  options.progress = [&](const SolveProgress& progress) { stages.insert(progress.stage); };
  const Expected<CutPlan> plan = SolveCutPlan(c.job, options);
  ASSERT_TRUE(plan.Ok()) << plan.Error();
  const Status valid = CheckPlan(c.job, *plan);
  EXPECT_TRUE(valid.Ok()) << valid.Error();
  EXPECT_EQ(plan->stockTotal, c.stockTotal);
  EXPECT_EQ(plan->barsUsed, c.bars);
  EXPECT_TRUE(plan->provenOptimal);
  EXPECT_TRUE(plan->provenFewestBars);
  EXPECT_FALSE(plan->stoppedByTimeLimit);
  bool searched = false;
  for (const std::string& stage : stages) searched = searched || kStagesAfterRounding.count(stage);
  EXPECT_TRUE(searched) << "rounding alone should fall short of the bound";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExactStep,
    testing::Values(
        // Kerf 3 mm on 1000 mm: the pieces with their cuts take 3946 of the 4012 mm four bars
        // hold, but no way of packing them into four exists (see OneStockLengthNeedsFive).
        ExactCase{"one stock length and kerf", OneStockJob(), 50000, 5},
        // Kerf 3 mm on 1000 and 700 mm. 3600 mm is no sum of the two. 3500 = 5 x 700: each
        // bar holds one of the five pieces of 408 or 490 and nothing beside a 490 but the
        // 207, nothing beside a 408 but the 279 or the 207, so the 311 has no place.
        // 3400 = 2 x 1000 + 2 x 700: a 1000 bar with two of them holds nothing more, so the
        // two 700 bars and a 1000 bar with one take all four short pieces, which they cannot
        // (worked through case by case). So 3 x 1000 + 700, which holds them.
        ExactCase{"two stock lengths and kerf",
                  {{{4080, 2, ""}, {4900, 3, ""}, {3110, 1, ""}, {2070, 1, ""}, {2790, 2, ""}},
                   {{10000, kAny}, {7000, kAny}},
                   {30, 0, 0}},
                  37000,
                  4}),
    [](const testing::TestParamInfo<ExactCase>& info) {
      return "case" + std::to_string(info.index);
    });

// The plan as a file would hold it, without the solve time. The safety stop is set far off:
// the work budgets end every stage, and a sanitizer build on a busy machine is slow.
std::string PlanText(const CutJob& job) {
  SolveOptions options;
  options.timeLimitSeconds = 3600;
  const Expected<CutPlan> plan = SolveCutPlan(job, options);
  if (!plan.Ok()) return plan.Error();
  CutPlan timeless = *plan;
  timeless.seconds = 0;
  return WritePlanJson(job, timeless);
}

struct DeterminismCase {
  const char* name;
  CutJob job;
  std::vector<std::string> stages;  // that the job reaches
};

void PrintTo(const DeterminismCase& c, std::ostream* out) { *out << c.name; }

class Determinism : public testing::TestWithParam<DeterminismCase> {};

// Twenty solves, two at a time, agree byte for byte.
TEST_P(Determinism, TwentySolvesTwoAtATimeGiveOnePlan) {
  const DeterminismCase& c = GetParam();
  std::set<std::string> stages;
  SolveOptions options;
  options.timeLimitSeconds = 3600;
  options.progress = [&](const SolveProgress& progress) { stages.insert(progress.stage); };
  ASSERT_TRUE(SolveCutPlan(c.job, options).Ok());
  for (const std::string& stage : c.stages) {
    EXPECT_TRUE(stages.count(stage)) << "the job no longer reaches " << stage;
  }

  const std::string first = PlanText(c.job);
  std::vector<std::string> plans(20);
  for (std::size_t round = 0; round < plans.size(); round += 2) {
    std::thread other([&, round] { plans[round + 1] = PlanText(c.job); });
    plans[round] = PlanText(c.job);
    other.join();
  }
  for (std::size_t k = 0; k < plans.size(); ++k) EXPECT_EQ(plans[k], first) << "solve " << k;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Determinism,
    // Between them the jobs reach every stage.
    testing::Values(
        // Two stock lengths: rounding ends over the bound, the stock mixes that make it are
        // neither found nor ruled out, the dive fails, and branch-and-price settles the length.
        // (The listing of patterns within the gap comes only after a search cut short, on jobs
        // far larger than a test's.)
        DeterminismCase{
            "two stock lengths, the exact search",
            {{{4500, 3, ""}, {1600, 3, ""}, {2700, 3, ""}, {4100, 3, ""}},
             {{10000, kAny}, {7000, kAny}},
             {30, 0, 0}},
            {"Округление плана", "Перебор наборов заготовок", "Поиск плана с возвратами",
             "Точное решение", "Сокращение числа раскроев"}},
        // Two stock lengths: rounding settles the length, and the fewest bars at that length is
        // a second search, among the stock mixes of that length.
        DeterminismCase{
            "two stock lengths, the fewest bars",
            {{{2400, 4, ""}, {1500, 4, ""}, {5100, 4, ""}, {2600, 4, ""}},
             {{10000, kAny}, {8000, kAny}},
             {30, 0, 0}},
            {"Округление плана", "Наименьшее число заготовок", "Сокращение числа раскроев"}},
        // One stock length, the LP bound below the optimum: the MIP over the patterns found
        // and the dive fail, and branch-and-price proves it.
        DeterminismCase{
            "one stock length",
            OneStockJob(),
            {"Округление плана", "Поиск плана по найденным раскроям", "Поиск плана с возвратами",
             "Точное решение", "Сокращение числа раскроев"}}),
    [](const testing::TestParamInfo<DeterminismCase>& info) {
      return "case" + std::to_string(info.index);
    });

TEST(CheckedArithmetic, TotalsBeyondTheRangeAreRefused) {
  // A billion millimetres, a trillion times, on stock of a billion millimetres.
  const CutJob job{{{10'000'000'000, 1'000'000'000'000, ""}}, {{10'000'000'000, kAny}}, {}};
  const Expected<CutPlan> plan = SolveCutPlan(job);
  ASSERT_FALSE(plan.Ok());
  EXPECT_NE(plan.Error().find("100 км"), std::string::npos) << plan.Error();
}

}  // namespace
