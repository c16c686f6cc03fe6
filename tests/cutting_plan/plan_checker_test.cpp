/*
 * Runs CheckPlan on a small plan worked out by hand, first as it stands and then with faults put
 * in. Every fault case starts from a fresh ValidPlan, alters it through a function and expects a
 * refusal; the error text is not compared. An offcut here is the bar less each piece and one kerf
 * per piece.
 */
#include "cutting_plan/plan_checker.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// 4 x 1450 on 6000 twice and 2300 x 2 once, kerf 3: every figure worked out by hand.
CutJob Job() { return {{{14500, 8, ""}, {23000, 2, ""}}, {{60000, 3}}, {30, 0, 0}}; }

CutPlan ValidPlan() {
  CutPlan plan;
  // 4 x 1450 + 4 x 3 = 5812, offcut 188; 2 x 2300 + 2 x 3 = 4606, offcut 1394.
  plan.patterns = {{60000, 2, {{14500, 4, {}}}, 1880}, {60000, 1, {{23000, 2, {}}}, 13940}};
  // Two bars and one bar make 3, the whole stock limit, and 3 x 60000 = 180000. Both lower bounds
  // equal the plan's own figures, which the two proven flags depend on.
  plan.barsUsed = 3;
  plan.stockTotal = 180000;
  plan.lowerBoundLength = 180000;
  plan.lowerBoundBars = 3;
  plan.provenOptimal = true;
  plan.provenFewestBars = true;
  return plan;
}

TEST(PlanChecker, AcceptsAValidPlan) {
  // Without this the fault cases would prove nothing, as a checker that refused every plan would
  // pass them.
  const Status status = CheckPlan(Job(), ValidPlan());
  EXPECT_TRUE(status.Ok()) << status.Error();
}

struct Fault {
  const char* name;
  std::function<void(CutPlan&)> apply;
};

class PlanFaults : public testing::TestWithParam<Fault> {};

TEST_P(PlanFaults, AreFound) {
  CutPlan plan = ValidPlan();
  GetParam().apply(plan);
  EXPECT_FALSE(CheckPlan(Job(), plan).Ok()) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlanFaults,
    testing::Values(
        Fault{"a piece too few",
              [](CutPlan& p) {
                p.patterns[1].pieces[0].count = 1;
                // 60000 - 23000 - 30 = 36970, so the offcut is right for the single piece left and
                // the missing piece is what breaks the plan.
                p.patterns[1].offcut = 36970;
              }},
        Fault{"a piece too many",
              [](CutPlan& p) {
                p.patterns[0].repeat = 3;
                p.barsUsed = 4;
                p.stockTotal = 240000;
                p.lowerBoundLength = 240000;
              }},
        Fault{"a length not asked for",
              [](CutPlan& p) {
                p.patterns[1].pieces[0].length = 22990;
                // 60000 - 2 x (22990 + 30) = 13960 keeps the offcut right for the altered length.
                p.patterns[1].offcut = 13960;
              }},
        Fault{"pieces over the bar",
              [](CutPlan& p) {
                // 5 x (14500 + 30) = 72650, more than the bar's 60000.
                p.patterns[0].pieces[0].count = 5;
                p.patterns[0].repeat = 1;
              }},
        Fault{"over the stock limit",
              [](CutPlan& p) {
                // The bar with two 23000s becomes two bars with one each, so the demand is still
                // met, but 2 + 1 + 1 = 4 bars are needed and the job has 3.
                p.patterns.push_back(p.patterns[1]);
                p.patterns[1].pieces[0].count = 1;
                p.patterns[2].pieces[0].count = 1;
                p.patterns[1].offcut = 36970;
                p.patterns[2].offcut = 36970;
                p.barsUsed = 4;
                p.stockTotal = 240000;
                p.lowerBoundLength = 240000;
              }},
        Fault{"a stock not in the job",
              [](CutPlan& p) {
                p.patterns[1].stock = 50000;
                // 50000 - 2 x (23000 + 30) = 3940, the true offcut for a bar of this length.
                p.patterns[1].offcut = 3940;
              }},
        Fault{"wrong offcut", [](CutPlan& p) { p.patterns[0].offcut = 1850; }},
        Fault{"wrong bar count", [](CutPlan& p) { p.barsUsed = 2; }},
        Fault{"wrong stock total", [](CutPlan& p) { p.stockTotal = 120000; }},
        Fault{"bound above the plan", [](CutPlan& p) { p.lowerBoundLength = 240000; }},
        Fault{"optimal without meeting the bound", [](CutPlan& p) { p.lowerBoundLength = 120000; }},
        Fault{"no repeat", [](CutPlan& p) { p.patterns[1].repeat = 0; }},
        Fault{"bar bound above the plan", [](CutPlan& p) { p.lowerBoundBars = 4; }},
        Fault{"fewest bars without meeting their bound", [](CutPlan& p) { p.lowerBoundBars = 2; }},
        Fault{"fewest bars of a plan not proven optimal",
              [](CutPlan& p) {
                // A bound of 120000 under a total of 180000 goes with a plan not proven optimal;
                // provenFewestBars stays set from ValidPlan and is the claim at odds with that.
                p.lowerBoundLength = 120000;
                p.provenOptimal = false;
              }}),
    [](const testing::TestParamInfo<Fault>& info) { return "case" + std::to_string(info.index); });

}  // namespace
