/*
 * Takes a small cutting job and a plan worked out by hand, expects CheckSheetPlan to accept them,
 * then breaks the pair in one way per case and expects the refusal to name that fault. Every case
 * builds its own job and plan, so changes do not leak from one to the next. Lengths are in tenths
 * of a millimetre. The messages give sizes in centimetres, a part as length × width but a sheet as
 * width × length, so the sheet of 1000 by 500 reads 50 × 100.
 */
#include "sheet_cutting/sheet_checker.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Three gussets and one plate that may not turn, on sheets 100 × 50 mm, kerf 1 mm.
SheetJob Job() {
  SheetJob job;
  job.parts.push_back({400, 200, 3, "косынка", true});
  job.parts.push_back({300, 250, 1, "пластина", false});
  // Two sheets at most and no price; the cost of a sheet is then its area.
  job.sheets.push_back({1000, 500, 2, std::nullopt});
  job.settings.kerf = 10;
  return job;
}

// Two gussets and the plate on one sheet, the third gusset turned on another: every figure
// worked out by hand, the bound below the plan.
SheetPlan ValidPlan() {
  SheetPlan plan;
  // The second gusset starts at 400 + 10 and the plate at 200 + 10, one kerf after the first
  // gusset's edges.
  plan.patterns.push_back(
      {0,
       1,
       {{0, 0, 0, 400, 200, false}, {0, 410, 0, 400, 200, false}, {1, 0, 210, 300, 250, false}}});
  plan.patterns.push_back({0, 1, {{0, 0, 0, 200, 400, true}}});
  plan.sheetsUsed = 2;
  // Two sheets of 500 000 each; the bounds below are for one sheet, so the plan is valid but may
  // not be called optimal.
  plan.cost = 2 * 1000 * 500;
  plan.lowerBoundCost = 1000 * 500;
  plan.lowerBoundSheets = 1;
  return plan;
}

TEST(SheetPlanChecker, AcceptsAValidPlan) {
  const Status status = CheckSheetPlan(Job(), ValidPlan());
  EXPECT_TRUE(status.Ok()) << status.Error();
}

// The change may touch the job as well as the plan, since some faults need a different limit or
// setting to appear.
struct Fault {
  const char* name;
  std::function<void(SheetJob&, SheetPlan&)> apply;
  const char* message;  // a piece of what the checker must say
};

class SheetPlanFaults : public testing::TestWithParam<Fault> {};

TEST_P(SheetPlanFaults, AreFoundAndNamed) {
  SheetJob job = Job();
  SheetPlan plan = ValidPlan();
  GetParam().apply(job, plan);
  const Status status = CheckSheetPlan(job, plan);
  ASSERT_FALSE(status.Ok()) << GetParam().name;
  EXPECT_NE(status.Error().find(GetParam().message), std::string::npos)
      << GetParam().name << ": " << status.Error();
}

// The plan's totals after a change to its repeats, so a fault stays the only one.
void Recount(SheetPlan& plan) {
  // The cost line holds while the job has its one unpriced sheet size.
  plan.sheetsUsed = SheetsUsed(plan.patterns);
  plan.cost = plan.sheetsUsed * 1000 * 500;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SheetPlanFaults,
    testing::Values(
        Fault{"a sheet not in the job", [](SheetJob&, SheetPlan& p) { p.patterns[1].sheet = 1; },
              "Раскрой 2: такого листа нет"},
        Fault{"no repeat", [](SheetJob&, SheetPlan& p) { p.patterns[1].repeat = 0; },
              "Раскрой 2 (лист 50 × 100): число листов не больше нуля"},
        Fault{"an empty pattern",
              [](SheetJob&, SheetPlan& p) {
                // A third pattern makes three sheets, so the recount brings the cost to 1 500 000.
                p.patterns.push_back({0, 1, {}});
                Recount(p);
              },
              "Раскрой 3 (лист 50 × 100): на листе нет деталей"},
        Fault{"a part not in the job",
              [](SheetJob&, SheetPlan& p) { p.patterns[1].parts[0].part = 2; },
              "деталь номер 3 не из задания"},
        Fault{"a part placed at the wrong size",
              [](SheetJob&, SheetPlan& p) { p.patterns[0].parts[1].length = 399; },
              "деталь 40 × 20 «косынка» положена размером 39,9 × 20"},
        Fault{"turned sizes without the turn",
              [](SheetJob&, SheetPlan& p) { p.patterns[1].parts[0].rotated = false; },
              "положена размером 20 × 40"},
        Fault{"a turn without turned sizes",
              [](SheetJob&, SheetPlan& p) { p.patterns[0].parts[0].rotated = true; },
              "положена размером 40 × 20 с поворотом"},
        Fault{"a part turned that may not turn",
              [](SheetJob&, SheetPlan& p) {
                // The plate moves from the first pattern to the second, which keeps its count at
                // one. Turned, it lies at 210, a kerf after the gusset that ends at 200, and fits
                // the sheet, so the turn itself is what is wrong.
                p.patterns[0].parts.pop_back();
                p.patterns[1].parts.push_back({1, 210, 0, 250, 300, true});
              },
              "Раскрой 2 (лист 50 × 100): деталь 30 × 25 «пластина» повёрнута, а поворачивать "
              "её нельзя"},
        Fault{"parts overlapping", [](SheetJob&, SheetPlan& p) { p.patterns[0].parts[1].x = 300; },
              "Раскрой 1 (лист 50 × 100): детали 40 × 20 «косынка» в точке (0; 0) и 40 × 20 "
              "«косынка» в точке (30; 0) перекрываются"},
        Fault{"a pattern needing more stages than the job's",
              [](SheetJob& j, SheetPlan& p) {
                // The turned gusset reaches from 0 to 400 across the sheet, so no first cut along
                // the length gets past it. The plan needs an empty first stage, a cut across at
                // 400, then a third stage between the other gusset and the plate.
                j.settings.stages = 2;
                j.settings.firstCut = FirstCut::AlongLength;
                p.patterns[0].parts[1] = {0, 410, 0, 200, 400, true};
              },
              "Раскрой 1 (лист 50 × 100): раскрою нужно стадий резки: 3 при первых резах вдоль "
              "длины листа"},
        Fault{"a gusset too many",
              [](SheetJob& j, SheetPlan& p) {
                // The limit grows to three so that the extra sheet is allowed; the gussets then
                // come to 2 + 2 * 1 = 4.
                j.sheets[0].limit = 3;
                p.patterns[1].repeat = 2;
                Recount(p);
              },
              "Деталей 40 × 20 «косынка» нарезано 4 вместо 3"},
        Fault{"the plate missing", [](SheetJob&, SheetPlan& p) { p.patterns[0].parts.pop_back(); },
              "Деталей 30 × 25 «пластина» нарезано 0 вместо 1"},
        Fault{"over the sheet limit", [](SheetJob& j, SheetPlan&) { j.sheets[0].limit = 1; },
              "Листов 50 × 100 взято 2, а есть 1"},
        Fault{"a wrong sheet count", [](SheetJob&, SheetPlan& p) { p.sheetsUsed = 3; },
              "Число листов посчитано неверно: 3 вместо 2"},
        Fault{"a wrong cost", [](SheetJob&, SheetPlan& p) { p.cost -= 1; },
              "Стоимость плана посчитана неверно"},
        Fault{"a cost bound above the plan",
              [](SheetJob&, SheetPlan& p) { p.lowerBoundCost = p.cost + 1; },
              "Оценка стоимости снизу выше"},
        Fault{"a sheet bound above the plan",
              [](SheetJob&, SheetPlan& p) { p.lowerBoundSheets = 3; },
              "Оценка числа листов снизу выше"},
        Fault{"optimal without meeting the bound",
              [](SheetJob&, SheetPlan& p) { p.provenOptimal = true; }, "назван оптимальным"},
        Fault{"a job that cannot be cut", [](SheetJob& j, SheetPlan&) { j.settings.stages = 4; },
              "2 или 3"}),
    [](const testing::TestParamInfo<Fault>& info) { return "case" + std::to_string(info.index); });

TEST(SheetPlanChecker, CountsEachSizeAgainstItsOwnLimitAndPricesByCost) {
  SheetJob job = Job();
  // Two sheet sizes of equal dimensions but different price and limit: the plan costs 700 + 900 =
  // 1600.
  job.sheets[0].cost = 700;
  job.sheets.push_back({1000, 500, 1, 900});
  SheetPlan plan = ValidPlan();
  plan.patterns[1].sheet = 1;
  plan.cost = 700 + 900;
  plan.lowerBoundCost = 1600;
  // Accepted because the cost equals its bound, although the sheet bound is still one against two
  // sheets used.
  plan.provenOptimal = true;
  const Status status = CheckSheetPlan(job, plan);
  EXPECT_TRUE(status.Ok()) << status.Error();
  // The second pattern now holds two gussets and is cut twice, so the gussets are 2 + 2 * 2 = 6
  // and the job is raised to match. Three sheets are used and the two limits add up to three, so a
  // check of the sum would pass; the second size alone is over, two against one.
  plan.patterns[1].repeat = 2;
  plan.patterns[0].repeat = 1;
  plan.patterns[1].parts[0] = {0, 0, 0, 400, 200, false};
  plan.patterns[1].parts.push_back({0, 410, 0, 400, 200, false});
  job.parts[0].count = 6;
  plan.sheetsUsed = 3;
  plan.cost = 700 + 2 * 900;
  plan.lowerBoundCost = plan.cost;
  const Status over = CheckSheetPlan(job, plan);
  ASSERT_FALSE(over.Ok());
  EXPECT_NE(over.Error().find("Листов 50 × 100 взято 2, а есть 1"), std::string::npos)
      << over.Error();
}

}  // namespace
