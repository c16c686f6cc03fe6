#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "form_fixture.h"

// The round bar, sphere and cone share one link between diameter and radius. Writing the
// derived field runs the mode handler again from inside the write, so the page's calculator
// runs twice when the derived text changes and once when it does not.

namespace {

struct LinkPage {
  const char* name;
  TRadioGroup TForm3::*mode;
  TEdit TForm3::*diameter;
  TEdit TForm3::*radius;
  TEdit TForm3::*other;  // another input its calculator converts: length, count or height
  TComboBox TForm3::*material;
  TEdit TForm3::*volume;
  TEdit TForm3::*mass;
  const char* calculator;
  std::string volume13, mass13;    // diameter 13, row 55
  std::string volume137, mass137;  // diameter 137, row 55
  std::string mass13Row30;         // diameter 13, row 30 (0,00785)
  bool quietWhenRadiusEmpty;       // only the cone requires its radius field
};

void PrintTo(const LinkPage& p, std::ostream* os) { *os << p.name; }

// Values worked out by hand for one piece of 1 m or 100 mm:
//   bar:    13^2 * 0,785 = 132,665;   137^2 * 0,785 = 14733,665
//   sphere: 1,3^3 * 3,14 / 6 = 1,14976;   13,7^3 * 3,14 / 6 = 1345,67474
//   cone:   10 * 1,3^2 * 3,14 / 12 = 4,42217;   10 * 13,7^2 * 3,14 / 12 = 491,12217
// and the masses with 0,0078 (row 55) or 0,00785 (row 30) kg/cm3.
// clang-format off
const LinkPage kRoundBar{"round bar", &TForm3::RadioGroup2, &TForm3::ds, &TForm3::rs, &TForm3::ls,
                         &TForm3::MaterialS, &TForm3::vs, &TForm3::ms, "CalcS",
                         "132,665", "1,035", "14733,665", "114,923", "1,041", false};
const LinkPage kSphere{"sphere", &TForm3::RadioGroup3, &TForm3::dsh, &TForm3::rsh, &TForm3::nsh,
                       &TForm3::MaterialSh, &TForm3::vsh, &TForm3::msh, "CalcSh",
                       "1,15", "0,009", "1345,675", "10,496", "0,009", false};
const LinkPage kCone{"cone", &TForm3::RadioGroup4, &TForm3::dk, &TForm3::rk, &TForm3::hk,
                     &TForm3::MaterialK, &TForm3::vk, &TForm3::mk, "CalcK",
                     "4,422", "0,034", "491,122", "3,831", "0,035", true};
// clang-format on

const std::string kBad13 = "'13=' is not a valid floating point value.";
const std::string kBadEquals = "'=' is not a valid floating point value.";
const std::string kBadOther = "'1=' is not a valid floating point value.";

class DiameterRadiusLink : public StartedForm, public ::testing::WithParamInterface<LinkPage> {
 public:
  const LinkPage& page() const { return GetParam(); }
  TRadioGroup& mode() { return form.*page().mode; }
  TEdit& diameter() { return form.*page().diameter; }
  TEdit& radius() { return form.*page().radius; }
  TEdit& other() { return form.*page().other; }
  TEdit& volume() { return form.*page().volume; }
  TEdit& mass() { return form.*page().mass; }
  int CalculatorRuns() const { return Runs(page().calculator); }

  void ExpectSourceMode(bool diameterMode) {
    EXPECT_EQ(mode().ItemIndex(), diameterMode ? 0 : 1);
    EXPECT_EQ(diameter().Enabled(), diameterMode);
    EXPECT_EQ(radius().Enabled(), !diameterMode);
  }
  void ExpectResults(const std::string& v, const std::string& m) {
    EXPECT_EQ(volume().Text(), v);
    EXPECT_EQ(mass().Text(), m);
  }
};

TEST_P(DiameterRadiusLink, StartsInDiameterModeWithTheRadiusDerived) {
  EXPECT_EQ(diameter().Text(), "13");
  EXPECT_EQ(radius().Text(), "6,5");
  ExpectSourceMode(true);
  ExpectResults(page().volume13, page().mass13);
}

struct Step {
  const char* what;
  std::function<void(DiameterRadiusLink&)> act;
  int calculatorRuns;
  std::string diameter, radius;
  bool diameterMode;
};

TEST_P(DiameterRadiusLink, CalculatorRunsTwiceOnlyWhenTheDerivedTextChanges) {
  using L = DiameterRadiusLink;
  const Step steps[] = {
      {"comma after 13 keeps the radius", [](L& t) { TypeText(t.diameter(), ","); }, 1, "13,",
       "6,5", true},
      {"deleting the comma", [](L& t) { Backspace(t.diameter()); }, 1, "13", "6,5", true},
      {"7 after 13", [](L& t) { TypeText(t.diameter(), "7"); }, 2, "137", "68,5", true},
      {"radius mode, diameter already 137", [](L& t) { t.mode().UserClick(1); }, 1, "137", "68,5",
       false},
      {"5 after the radius", [](L& t) { TypeText(t.radius(), "5"); }, 2, "137,1", "68,55", false},
      {"back to diameter mode, radius already 68,55", [](L& t) { t.mode().UserClick(0); }, 1,
       "137,1", "68,55", true},
      {"deleting \",1\": the radius changes on the first key only",
       [](L& t) { Backspace(t.diameter(), 2); }, 3, "137", "68,5", true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    ForgetRuns();
    step.act(*this);
    EXPECT_EQ(CalculatorRuns(), step.calculatorRuns);
    EXPECT_EQ(diameter().Text(), step.diameter);
    EXPECT_EQ(radius().Text(), step.radius);
    ExpectSourceMode(step.diameterMode);
  }
  ExpectResults(page().volume137, page().mass137);
  EXPECT_TRUE(errors.boxes.empty());
}

// Below 0.00001 the derived size takes the scientific notation; doubling 5E-7 gives 1E-6,
// which differs from the typed text and so starts an inner run.
TEST_P(DiameterRadiusLink, TinySizesTakeTheScientificNotation) {
  Paste(diameter(), "0,000001");
  EXPECT_EQ(radius().Text(), "5E-7");
  ExpectResults("0", "0");

  ForgetRuns();
  mode().UserClick(1);
  EXPECT_EQ(diameter().Text(), "1E-6");
  EXPECT_EQ(radius().Text(), "5E-7");
  EXPECT_EQ(CalculatorRuns(), 2);
  ExpectSourceMode(false);
  ExpectResults("0", "0");
  EXPECT_TRUE(errors.boxes.empty());
}

TEST_P(DiameterRadiusLink, ModeSwitchRewritesADiameterNotInGeneralFormat) {
  TypeText(diameter(), ",0");
  EXPECT_EQ(radius().Text(), "6,5");

  ForgetRuns();
  mode().UserClick(1);
  EXPECT_EQ(diameter().Text(), "13");
  EXPECT_EQ(radius().Text(), "6,5");
  EXPECT_EQ(CalculatorRuns(), 2);
  ExpectSourceMode(false);
  ExpectResults(page().volume13, page().mass13);
}

TEST_P(DiameterRadiusLink, EmptySourceEmptiesTheDerivedFieldAndClears) {
  Backspace(diameter(), 2);
  EXPECT_EQ(radius().Text(), "");
  ExpectResults("", "");

  mode().UserClick(1);
  EXPECT_EQ(diameter().Text(), "");
  EXPECT_EQ(radius().Text(), "");
  ExpectSourceMode(false);
  ExpectResults("", "");
  EXPECT_TRUE(errors.boxes.empty());
}

// The link stops at the conversion: no write, no flags, no calculator.
TEST_P(DiameterRadiusLink, BadSourceIsReportedOnceAndChangesNothing) {
  ForgetRuns();
  TypeText(diameter(), "=");
  EXPECT_EQ(errors.boxes, std::vector<std::string>{kBad13});
  EXPECT_EQ(radius().Text(), "6,5");
  ExpectSourceMode(true);
  EXPECT_EQ(CalculatorRuns(), 0);
  ExpectResults(page().volume13, page().mass13);

  // The calculator itself now fails on the diameter, so the new material writes nothing.
  errors.boxes.clear();
  (form.*page().material).UserPick(30);
  EXPECT_EQ(errors.boxes, std::vector<std::string>{kBad13});
  ExpectResults(page().volume13, page().mass13);

  // The radius still converts: radius mode restores the diameter from it and computes.
  errors.boxes.clear();
  ForgetRuns();
  mode().UserClick(1);
  EXPECT_EQ(diameter().Text(), "13");
  EXPECT_EQ(CalculatorRuns(), 2);
  ExpectSourceMode(false);
  ExpectResults(page().volume13, page().mass13Row30);
  EXPECT_TRUE(errors.boxes.empty());
}

// An inner run that fails reports at once and ends only itself; the outer run then runs the
// calculator again and meets the same bad text.
TEST_P(DiameterRadiusLink, BadOtherFieldIsReportedOncePerCalculatorRun) {
  Paste(other(), "1=");
  errors.boxes.clear();

  TypeText(diameter(), "7");
  EXPECT_EQ(radius().Text(), "68,5");
  EXPECT_EQ(errors.boxes, (std::vector<std::string>{kBadOther, kBadOther}));

  errors.boxes.clear();
  Backspace(diameter());
  EXPECT_EQ(radius().Text(), "6,5");
  EXPECT_EQ(errors.boxes, (std::vector<std::string>{kBadOther, kBadOther}));

  errors.boxes.clear();
  TypeText(diameter(), ",");
  EXPECT_EQ(radius().Text(), "6,5");
  EXPECT_EQ(errors.boxes, std::vector<std::string>{kBadOther});
  ExpectResults(page().volume13, page().mass13);
}

// The diameter is emptied (so is the radius), then "=" fails in the link. Only the cone tests
// its radius for emptiness and so clears quietly; the others convert "=" and fail.
TEST_P(DiameterRadiusLink, BadDiameterWithEmptyRadiusOnlyTheConeClearsQuietly) {
  Backspace(diameter(), 2);
  TypeText(diameter(), "=");
  EXPECT_EQ(errors.boxes, std::vector<std::string>{kBadEquals});
  EXPECT_EQ(radius().Text(), "");

  errors.boxes.clear();
  TypeText(other(), "0");
  ExpectResults("", "");
  if (page().quietWhenRadiusEmpty) {
    EXPECT_TRUE(errors.boxes.empty());
  } else {
    EXPECT_EQ(errors.boxes, std::vector<std::string>{kBadEquals});
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, DiameterRadiusLink, ::testing::Values(kRoundBar, kSphere, kCone),
                         [](const ::testing::TestParamInfo<LinkPage>& info) {
                           return std::string(info.param.calculator);
                         });

}  // namespace
