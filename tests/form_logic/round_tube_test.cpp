#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "form_fixture.h"

// Volume of the start sizes: (17² − 13²) · 3.14 / 4 = 120 · 0.785 = 94.2 cm³ per metre and
// piece; the default material has 0.0078 kg/cm³.

namespace {

using RoundTube = StartedForm;

const std::string kBadLength = "'1=' is not a valid floating point value.";

struct Flags {
  bool d1, d2, h;
  bool operator==(const Flags& o) const { return d1 == o.d1 && d2 == o.d2 && h == o.h; }
};

Flags FlagsOf(const TForm3& form) {
  return {form.d1.Enabled(), form.d2.Enabled(), form.h.Enabled()};
}

// The derived field of each mode is disabled, the other two enabled.
Flags FlagsOfMode(int mode) { return {mode != 2, mode != 1, mode != 0}; }

void PrintTo(const Flags& f, std::ostream* os) {
  *os << "{d1 " << f.d1 << ", d2 " << f.d2 << ", h " << f.h << "}";
}

TEST_F(RoundTube, StartsWithTheWallDerivedAndBothResults) {
  EXPECT_EQ(form.RadioGroup1.ItemIndex(), 0);
  EXPECT_EQ(form.h.Text(), "2");
  EXPECT_EQ(form.V.Text(), "94,2");
  EXPECT_EQ(form.m.Text(), "0,735");  // 94.2 · 0.0078 = 0.73476
  EXPECT_EQ(FlagsOf(form), FlagsOfMode(0));
}

TEST_F(RoundTube, PickingAnotherMaterialRecomputesOnlyTheMass) {
  form.Material.UserPick(30);  // density 0,00785: 94.2 · 0.00785 = 0.73947
  EXPECT_EQ(form.V.Text(), "94,2");
  EXPECT_EQ(form.m.Text(), "0,739");
  EXPECT_EQ(Runs("Calc"), 1);
}

TEST_F(RoundTube, LengthAndCountMultiplyTheVolume) {
  Paste(form.l, "2,5");
  Paste(form.n, "4");
  EXPECT_EQ(form.V.Text(), "942");    // 94.2 · 2.5 · 4
  EXPECT_EQ(form.m.Text(), "7,348");  // 942 · 0.0078 = 7.3476
  EXPECT_EQ(form.h.Text(), "2");
}

struct ModeCase {
  const char* what;
  int mode;
  // The two typed sizes of the mode, pasted in this order; nullptr leaves a field alone.
  const char* d1;
  const char* d2;
  const char* h;
  std::string derived;  // text of the derived field
  std::string V, m;
};

TEST(RoundTubeModes, EachModeDerivesTheThirdSizeAndComputes) {
  const ModeCase cases[] = {
      {"equal diameters give a zero wall", 0, "17", "17", nullptr, "0", "0", "0"},
      {"inner larger than outer blanks the wall", 0, "134", "17", nullptr, "", "", ""},
      // (17.0001 − 13) / 2 = 2.00005, written without rounding to thousandths;
      // (17.0001² − 169) · 0.785 = 94.202669... and 0.7347808... kg.
      {"wall keeps its digits", 0, "13", "17,0001", nullptr, "2,00005", "94,203", "0,735"},
      // (17.5 − 13) / 2 = 2.25; (306.25 − 169) · 0.785 = 107.74125; · 0.0078 = 0.8404
      {"wider outer diameter", 0, "13", "17,5", nullptr, "2,25", "107,741", "0,84"},
      // 13.3 + 2 · 1.85 = 17 exactly once the sum is formed in extended precision;
      // (289 − 176.89) · 0.785 = 88.00635; · 0.0078 = 0.686449...
      {"outer from inner and wall", 1, "13,3", nullptr, "1,85", "17", "88,006", "0,686"},
      {"inner from outer and wall", 2, nullptr, "17", "1,85", "13,3", "88,006", "0,686"},
      // 17 − 2 · 8.5 = 0: a solid bar, 289 · 0.785 = 226.865; · 0.0078 = 1.769547
      {"wall of half the outer diameter", 2, nullptr, "17", "8,5", "0", "226,865", "1,77"},
      {"wall thicker than half the outer diameter", 2, nullptr, "17", "9", "", "", ""},
      // Mode 1 has no sign test: 13 + 2 · (−7) = −1 is written, and the volume goes negative:
      // (1 − 169) · 0.785 = −131.88; · 0.0078 = −1.028664
      {"negative pasted wall", 1, "13", nullptr, "-7", "-1", "-131,88", "-1,029"},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.what);
    ErrorRecorder caseErrors;
    TForm3 tube;
    caseErrors.Attach(tube);
    tube.Activate();
    tube.RadioGroup1.UserClick(c.mode);
    if (c.d1) Paste(tube.d1, c.d1);
    if (c.d2) Paste(tube.d2, c.d2);
    if (c.h) Paste(tube.h, c.h);

    const TEdit& derived = c.mode == 0 ? tube.h : c.mode == 1 ? tube.d2 : tube.d1;
    EXPECT_EQ(derived.Text(), c.derived);
    EXPECT_EQ(tube.V.Text(), c.V);
    EXPECT_EQ(tube.m.Text(), c.m);
    EXPECT_EQ(FlagsOf(tube), FlagsOfMode(c.mode));
    EXPECT_TRUE(caseErrors.boxes.empty());
  }
}

// From the start sizes the recomputed field already holds the right text (13 + 2 · 2 = 17,
// 17 − 2 · 2 = 13): only the flags change and Calc runs once.
TEST_F(RoundTube, ModeSwitchThatKeepsTheDerivedTextRunsCalcOnce) {
  for (int mode : {1, 2, 0}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    ForgetRuns();
    form.RadioGroup1.UserClick(mode);
    EXPECT_EQ(Runs("Calc"), 1);
    EXPECT_EQ(FlagsOf(form), FlagsOfMode(mode));
    EXPECT_EQ(form.d1.Text(), "13");
    EXPECT_EQ(form.d2.Text(), "17");
    EXPECT_EQ(form.h.Text(), "2");
    EXPECT_EQ(form.V.Text(), "94,2");
  }
}

TEST_F(RoundTube, SwitchingAwayWhileTheWallIsBlankBlanksTheNewDerivedSize) {
  TypeText(form.d1, "4");  // 134 > 17: the wall is blanked
  ASSERT_EQ(form.h.Text(), "");

  form.RadioGroup1.UserClick(1);
  EXPECT_EQ(form.d2.Text(), "");
  EXPECT_EQ(form.V.Text(), "");

  TypeText(form.h, "2");
  EXPECT_EQ(form.d2.Text(), "138");    // 134 + 2 · 2
  EXPECT_EQ(form.V.Text(), "854,08");  // (138² − 134²) · 0.785 = 1088 · 0.785
  EXPECT_EQ(form.m.Text(), "6,662");   // 854.08 · 0.0078 = 6.661824
}

TEST_F(RoundTube, EmptyingLengthOrCountClearsOnlyTheResults) {
  for (TEdit* field : {&form.l, &form.n}) {
    SCOPED_TRACE(field == &form.l ? "l" : "n");
    ForgetRuns();
    Backspace(*field);
    EXPECT_EQ(form.V.Text(), "");
    EXPECT_EQ(form.m.Text(), "");
    EXPECT_EQ(form.d1.Text(), "13");
    EXPECT_EQ(form.d2.Text(), "17");
    EXPECT_EQ(form.h.Text(), "2");
    EXPECT_EQ(Runs("Calc"), 1);

    TypeText(*field, "1");
    EXPECT_EQ(form.V.Text(), "94,2");
    EXPECT_EQ(form.m.Text(), "0,735");
  }
}

// The user types "4" behind "13" in d1 and then deletes it again. Each change of the wall
// raises its change event from inside the mode handler's write, so Calc runs twice.
TEST_F(RoundTube, TypingAndDeletingADigitThatFlipsTheWallRunsCalcTwiceEachWay) {
  TypeText(form.d1, "4");
  EXPECT_EQ(form.d1.Text(), "134");
  EXPECT_EQ(form.h.Text(), "");
  EXPECT_EQ(form.V.Text(), "");
  EXPECT_EQ(form.m.Text(), "");
  EXPECT_EQ(FlagsOf(form), FlagsOfMode(0));
  EXPECT_EQ(Runs("Calc"), 2);

  ForgetRuns();
  Backspace(form.d1);
  EXPECT_EQ(form.h.Text(), "2");
  EXPECT_EQ(form.V.Text(), "94,2");
  EXPECT_EQ(form.m.Text(), "0,735");
  EXPECT_EQ(FlagsOf(form), FlagsOfMode(0));
  EXPECT_EQ(Runs("Calc"), 2);
  EXPECT_TRUE(errors.boxes.empty());
}

TEST_F(RoundTube, TrailingCommaLeavesTheWallAndRunsCalcOnce) {
  TypeText(form.d1, ",");
  EXPECT_EQ(form.d1.Text(), "13,");
  EXPECT_EQ(form.h.Text(), "2");
  EXPECT_EQ(form.V.Text(), "94,2");
  EXPECT_EQ(Runs("Calc"), 1);
}

// With a length that does not convert, every Calc fails. A change of d1 that changes the wall
// runs Calc in the inner run and again at the end of the outer run: two boxes. A change of n
// runs Calc directly: one box. The results keep their last text throughout.
TEST_F(RoundTube, BadLengthIsReportedOncePerCalcRun) {
  TypeText(form.l, "=");
  ASSERT_EQ(form.l.Text(), "1=");
  EXPECT_EQ(errors.boxes, (std::vector<std::string>{kBadLength}));

  errors.boxes.clear();
  ForgetRuns();
  Backspace(form.d1);  // d1 "1": the wall becomes (17 − 1) / 2 = 8
  EXPECT_EQ(form.h.Text(), "8");
  EXPECT_EQ(Runs("Calc"), 2);
  EXPECT_EQ(errors.boxes, (std::vector<std::string>{kBadLength, kBadLength}));

  errors.boxes.clear();
  TypeText(form.d1, ",");  // "1,": the wall stays 8, no inner run
  EXPECT_EQ(errors.boxes, (std::vector<std::string>{kBadLength}));

  errors.boxes.clear();
  TypeText(form.n, "2");
  EXPECT_EQ(errors.boxes, (std::vector<std::string>{kBadLength}));

  EXPECT_EQ(form.V.Text(), "94,2");
  EXPECT_EQ(form.m.Text(), "0,735");
}

// A typed size that does not convert stops the mode handler before any write: the derived
// field, the flags and the results keep their state and Calc does not run.
TEST_F(RoundTube, BadTypedSizeStopsBeforeAnyWrite) {
  TypeText(form.d1, "=");
  EXPECT_EQ(form.d1.Text(), "13=");
  EXPECT_EQ(form.h.Text(), "2");
  EXPECT_EQ(form.V.Text(), "94,2");
  EXPECT_EQ(form.m.Text(), "0,735");
  EXPECT_EQ(FlagsOf(form), FlagsOfMode(0));
  EXPECT_EQ(Runs("Calc"), 0);
  EXPECT_EQ(errors.boxes, (std::vector<std::string>{"'13=' is not a valid floating point value."}));

  // After the box the field works again.
  errors.boxes.clear();
  Backspace(form.d1);
  EXPECT_EQ(Runs("Calc"), 1);
  EXPECT_EQ(form.V.Text(), "94,2");
  EXPECT_TRUE(errors.boxes.empty());
}

// A mode switch that fails keeps the flags of the previous mode, though the index has moved.
TEST_F(RoundTube, FailedModeSwitchKeepsThePreviousFlags) {
  TypeText(form.d1, "=");
  errors.boxes.clear();
  ForgetRuns();

  form.RadioGroup1.UserClick(1);  // derives d2 from d1 "13=" and h
  EXPECT_EQ(form.RadioGroup1.ItemIndex(), 1);
  EXPECT_EQ(FlagsOf(form), FlagsOfMode(0));
  EXPECT_EQ(form.d2.Text(), "17");
  EXPECT_EQ(Runs("Calc"), 0);
  EXPECT_EQ(errors.boxes, (std::vector<std::string>{"'13=' is not a valid floating point value."}));
}

// The mode handler names the first bad text in its conversion order: mode 0 converts d2
// before d1, modes 1 and 2 the diameter before h. The first field is spoiled, then the second.
TEST(RoundTubeModes, ErrorNamesTheFirstBadTextInConversionOrder) {
  struct Case {
    int mode;
    TEdit TForm3::*spoiledFirst;
    TEdit TForm3::*spoiledSecond;
    std::string box;
  };
  const Case cases[] = {
      {0, &TForm3::d1, &TForm3::d2, "'17=' is not a valid floating point value."},
      {1, &TForm3::h, &TForm3::d1, "'13=' is not a valid floating point value."},
      {2, &TForm3::h, &TForm3::d2, "'17=' is not a valid floating point value."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    ErrorRecorder errors;
    TForm3 tube;
    errors.Attach(tube);
    tube.Activate();
    tube.RadioGroup1.UserClick(c.mode);
    TypeText(tube.*c.spoiledFirst, "=");
    ASSERT_EQ(errors.boxes.size(), 1u);
    errors.boxes.clear();
    TypeText(tube.*c.spoiledSecond, "=");
    EXPECT_EQ(errors.boxes, (std::vector<std::string>{c.box}));
  }
}

// Calc converts l, d1, d2, h, n in this order and names the first bad text; h is converted
// although the volume does not use it. The fields are spoiled by typing "=" (their own handlers
// fail too), then picking a material runs Calc alone.
TEST(RoundTubeModes, CalcNamesTheFirstBadTextInItsConversionOrder) {
  struct Case {
    int mode;
    std::vector<TEdit TForm3::*> spoiled;
    std::string box;
  };
  const Case cases[] = {
      {0, {&TForm3::d1, &TForm3::l}, "'1=' is not a valid floating point value."},
      {0, {&TForm3::d2, &TForm3::d1}, "'13=' is not a valid floating point value."},
      {2, {&TForm3::h, &TForm3::d2}, "'17=' is not a valid floating point value."},
      {1, {&TForm3::n, &TForm3::h}, "'2=' is not a valid floating point value."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    ErrorRecorder errors;
    TForm3 tube;
    errors.Attach(tube);
    tube.Activate();
    tube.RadioGroup1.UserClick(c.mode);
    for (TEdit TForm3::*field : c.spoiled) TypeText(tube.*field, "=");
    errors.boxes.clear();
    int runs = 0;
    tube.OnCalculatorRun = [&](std::string_view name) { runs += name == "Calc"; };

    tube.Material.UserPick(30);

    EXPECT_EQ(runs, 1);
    EXPECT_EQ(errors.boxes, (std::vector<std::string>{c.box}));
    EXPECT_EQ(tube.V.Text(), "94,2");
    EXPECT_EQ(tube.m.Text(), "0,735");
  }
}

}  // namespace
