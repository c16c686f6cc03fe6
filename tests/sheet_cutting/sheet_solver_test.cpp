#include "sheet_cutting/sheet_solver.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "sheet_cutting/sheet_checker.h"
#include "sheet_cutting/sheet_cuts.h"

namespace {

SheetSize Sheet(Tenths length, Tenths width, std::optional<std::int64_t> limit = std::nullopt) {
  return {length, width, limit, std::nullopt};
}

SheetPlan SolveChecked(const SheetJob& job, const SolveOptions& options = {}) {
  const Expected<SheetPlan> plan = SolveSheetPlan(job, options);
  EXPECT_TRUE(plan.Ok()) << plan.Error();
  if (!plan) return {};
  const Status checked = CheckSheetPlan(job, *plan);
  EXPECT_TRUE(checked.Ok()) << checked.Error();
  return *plan;
}

std::map<int, std::int64_t> SheetsBySize(const SheetPlan& plan) {
  std::map<int, std::int64_t> bought;
  for (const SheetPattern& pattern : plan.patterns) bought[pattern.sheet] += pattern.repeat;
  return bought;
}

// Jobs small enough to solve by hand; each row says how many sheets the optimum takes.
TEST(SheetSolver, SmallJobsSolvedByHand) {
  struct Case {
    const char* what;
    SheetJob job;
    std::int64_t sheets;
    bool proven = true;  // the bounds know nothing of stages
  };
  const Case cases[] = {
      // Two parts and their kerf fill the sheet widened by one kerf exactly.
      {"kerf at the sheet's edge: fits",
       {{{4975, 5000, 2, "", false}}, {Sheet(10000, 5000)}, {50}},
       1},
      {"kerf at the sheet's edge: a tenth more",
       {{{4976, 5000, 2, "", false}}, {Sheet(10000, 5000)}, {50}},
       2},
      {"trim off every edge: fits",
       {{{4900, 4800, 2, "", false}}, {Sheet(10000, 5000)}, {0, 100}},
       1},
      {"trim off every edge: a tenth more",
       {{{4901, 4800, 2, "", false}}, {Sheet(10000, 5000)}, {0, 100}},
       2},
      // Across the sheet four fit in one row; along it only two.
      {"rotation allowed", {{{6000, 2500, 4, "", true}}, {Sheet(10000, 6000)}}, 1},
      {"rotation forbidden", {{{6000, 2500, 4, "", false}}, {Sheet(10000, 6000)}}, 2},
      // The two small parts stack beside the large one only with a third stage.
      {"two stages: no stacking",
       {{{6000, 5000, 1, "", false}, {4000, 2500, 2, "", false}},
        {Sheet(10000, 5000)},
        {0, 0, 2, FirstCut::AlongLength}},
       2,
       false},
      {"three stages: stacked",
       {{{6000, 5000, 1, "", false}, {4000, 2500, 2, "", false}},
        {Sheet(10000, 5000)},
        {0, 0, 3, FirstCut::AlongLength}},
       1},
  };
  for (const Case& c : cases) {
    const SheetPlan plan = SolveChecked(c.job);
    EXPECT_EQ(plan.sheetsUsed, c.sheets) << c.what;
    EXPECT_EQ(plan.provenOptimal, c.proven) << c.what;
  }
}

TEST(SheetSolver, BuysTheCheaperMixOfSizesAndKeepsTheLimits) {
  // Three half-sheets: one large and one small sheet cost less area than two large ones.
  SheetJob job{{{10000, 5000, 3, "", true}}, {Sheet(10000, 10000), Sheet(10000, 5000)}, {}};
  SheetPlan plan = SolveChecked(job);
  EXPECT_EQ(SheetsBySize(plan), (std::map<int, std::int64_t>{{0, 1}, {1, 1}}));
  EXPECT_EQ(plan.cost, 10000LL * 10000 + 10000LL * 5000);

  // Only one small sheet in stock: the rest on large ones.
  job.sheets = {Sheet(10000, 5000, 1), Sheet(20000, 5000)};
  plan = SolveChecked(job);
  EXPECT_EQ(SheetsBySize(plan), (std::map<int, std::int64_t>{{0, 1}, {1, 1}}));

  // A part only the larger size holds is cut from it, however cheap the smaller one is.
  job = {{{20000, 14000, 3, "", false}, {5000, 4000, 10, "", true}},
         {Sheet(25000, 12500), Sheet(30000, 15000)},
         {}};
  plan = SolveChecked(job);
  EXPECT_GE(SheetsBySize(plan)[1], 3);

  // Priced per sheet: the large one is a bargain.
  job.parts = {{10000, 5000, 3, "", true}};
  job.sheets = {{10000, 10000, std::nullopt, 100}, {10000, 5000, std::nullopt, 110}};
  plan = SolveChecked(job);
  EXPECT_EQ(SheetsBySize(plan), (std::map<int, std::int64_t>{{0, 2}}));
  EXPECT_EQ(plan.cost, 200);
}

TEST(SheetSolver, SaysWhenTheStockCannotHoldTheParts) {
  const SheetJob job{{{10000, 5000, 3, "", true}}, {Sheet(10000, 5000, 2)}, {}};
  const Expected<SheetPlan> plan = SolveSheetPlan(job);
  ASSERT_FALSE(plan.Ok());
  EXPECT_NE(plan.Error().find("не хватит"), std::string::npos) << plan.Error();
}

TEST(SheetSolver, LeavesTheOffcutInOnePieceWorthKeeping) {
  SheetJob job{{{6000, 5000, 1, "", false}}, {Sheet(10000, 5000)}, {}};
  job.settings.keepLength = 3000;
  job.settings.keepWidth = 3000;
  const SheetPlan plan = SolveChecked(job);
  ASSERT_EQ(plan.patterns.size(), 1u);
  const Expected<PatternCuts> cuts = CutPattern(job, plan.patterns.front());
  ASSERT_TRUE(cuts.Ok()) << cuts.Error();
  std::int64_t kept = 0;
  for (const WastePiece& piece : cuts->waste) {
    if (piece.kept) kept += piece.length * piece.width;
  }
  EXPECT_EQ(kept, 4000LL * 5000);
}

std::string PlanText(const SheetPlan& plan) {
  std::ostringstream text;
  text << plan.sheetsUsed << ' ' << plan.cost << ' ' << plan.lowerBoundCost << '\n';
  for (const SheetPattern& pattern : plan.patterns) {
    text << pattern.sheet << " x" << pattern.repeat << ':';
    for (const PlacedPart& part : pattern.parts) {
      text << ' ' << part.part << '@' << part.x << ',' << part.y << (part.rotated ? "r" : "");
    }
    text << '\n';
  }
  return text.str();
}

// A workshop job: 12 sizes, about 40 parts, two sheet sizes, kerf and trim; no plan meets its
// bound, so every stage of the solver runs.
SheetJob WorkshopJob() {
  SheetJob job;
  std::uint32_t state = 12345;
  const auto next = [&] {
    state = state * 1103515245u + 12345u;
    return static_cast<Tenths>((state >> 8) % 1000);
  };
  std::int64_t total = 0;
  for (int i = 0; i < 12; ++i) {
    const std::int64_t count = i == 11 ? std::max<std::int64_t>(1, 40 - total) : 1 + next() % 5;
    total += count;
    const Tenths length = 1000 + next() * 11, width = 800 + next() * 6;
    job.parts.push_back({length, width, count, "деталь " + std::to_string(i + 1), true});
  }
  job.sheets = {Sheet(30000, 15000), Sheet(25000, 12500)};
  job.settings.kerf = 30;
  job.settings.trim = 50;
  return job;
}

// The work, not the clock, ends every stage: with a safety stop far off (a sanitizer build is
// slow), the plans agree to the last placement.
TEST(SheetSolver, TheSameJobGivesTheSamePlanEveryTime) {
  const SheetJob job = WorkshopJob();
  SolveOptions options;
  options.timeLimitSeconds = 3600;
  const SheetPlan first = SolveChecked(job, options);
  EXPECT_FALSE(first.stoppedByTimeLimit);
  EXPECT_FALSE(first.provenOptimal);
  for (int run = 0; run < 2; ++run) {
    EXPECT_EQ(PlanText(SolveChecked(job, options)), PlanText(first));
  }
}

}  // namespace
