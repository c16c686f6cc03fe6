/*
 * Runs table cases for the bar, sphere and cone pages through one parameterised body: pick a mode,
 * paste the inputs, then compare the derived size, volume and mass as displayed text. Pointers to
 * members of TForm3 let a single body serve the three pages, so a new case is one more table
 * entry. The order inside a case matters, because the mode decides which size is typed and which
 * one the form writes. Two further tests start from the same started form and check the default
 * material rows and that inputs outside the diameter and radius pair leave the radius alone.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "form_fixture.h"

// Round bar n * l * d^2 * 3,14 / 4 (mm2 times m), sphere n * d^3 * 3,14 / 6 and cone
// n * h * d^2 * 3,14 / 12 (both in cm). Every calculator reads the diameter field, also in
// radius mode. Row 55 has 0,0078 kg/cm3.

namespace {

// A pointer to member is used because the tables are built before any form exists; the test binds
// it to its own form with form.*e.field.
struct Entry {
  TEdit TForm3::*field;
  const char* text;
};

// Cases fill these members by position, so the order here must match the initialisers below. Three
// neighbouring members have the same pointer type, and swapping derived, volume and mass would
// still compile.
struct SolidCase {
  const char* what;
  TRadioGroup TForm3::*mode;
  int modeIndex;              // clicked before the inputs are pasted
  std::vector<Entry> inputs;  // pasted in this order
  // This is a radius field in mode 0 and a diameter field in mode 1: "diameter 137" expects rs to
  // become 68,5, while "radius 10" expects ds to become 20.
  TEdit TForm3::*derived;     // the field the link writes
  std::string derivedText;
  TEdit TForm3::*volume;
  TEdit TForm3::*mass;
  std::string volumeText, massText;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SolidCase. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const SolidCase& c, std::ostream* os) { *os << c.what; }

// StartedForm is already a test fixture, so only the parameter interface is added. GoogleTest
// builds a new fixture object for each case, so sizes pasted in one case don't carry over to the
// next.
class RoundSolids : public StartedForm, public ::testing::WithParamInterface<SolidCase> {};

// Trace of "length 2,5, diameter 20, three pieces": the link writes 20 / 2 = 10 into rs, the
// volume is 3 * 2,5 * 400 * 0,785 = 2355 and the mass 2355 * 0,0078 = 18,369.
TEST_P(RoundSolids, ComputeFromTheDiameterField) {
  const SolidCase& c = GetParam();
  (form.*c.mode).UserClick(c.modeIndex);
  // The mode has to be set by now: the radius cases paste into a field that is derived and
  // disabled in mode 0. With an empty input list the loop does nothing and the checks see the
  // start values.
  for (const Entry& e : c.inputs) Paste(form.*e.field, e.text);
  EXPECT_EQ((form.*c.derived).Text(), c.derivedText);
  // The comparison is on text, so it also pins the decimal comma, the rounding to three decimals
  // and the dropped trailing zeros: 1,14976 shows as "1,15" and a whole number has no comma.
  EXPECT_EQ((form.*c.volume).Text(), c.volumeText);
  EXPECT_EQ((form.*c.mass).Text(), c.massText);
  // Zero and negative sizes count as ordinary numbers here, so those cases must not raise an error
  // box either.
  EXPECT_TRUE(errors.boxes.empty());
}

using T = TForm3;

// Round bar: "start" is the start-up state with no action (mode 0 is already selected).
INSTANTIATE_TEST_SUITE_P(
    RoundBar, RoundSolids,
    ::testing::Values(
        SolidCase{
            "start", &T::RadioGroup2, 0, {}, &T::rs, "6,5", &T::vs, &T::ms, "132,665", "1,035"},
        SolidCase{"diameter 137",
                  &T::RadioGroup2,
                  0,
                  {{&T::ds, "137"}},
                  &T::rs,
                  "68,5",
                  &T::vs,
                  &T::ms,
                  "14733,665",
                  "114,923"},
        SolidCase{"length 2,5, diameter 20, three pieces",
                  &T::RadioGroup2,
                  0,
                  {{&T::ls, "2,5"}, {&T::ds, "20"}, {&T::ns, "3"}},
                  &T::rs,
                  "10",
                  &T::vs,
                  &T::ms,
                  "2355",
                  "18,369"},
        SolidCase{"zero pieces",
                  &T::RadioGroup2,
                  0,
                  {{&T::ns, "0"}},
                  &T::rs,
                  "6,5",
                  &T::vs,
                  &T::ms,
                  "0",
                  "0"},
        SolidCase{"zero diameter",
                  &T::RadioGroup2,
                  0,
                  {{&T::ds, "0"}},
                  &T::rs,
                  "0",
                  &T::vs,
                  &T::ms,
                  "0",
                  "0"},
        // The square keeps the volume positive: 400 * 0,785 = 314; * 0,0078 = 2,4492.
        SolidCase{"negative diameter",
                  &T::RadioGroup2,
                  0,
                  {{&T::ds, "-20"}},
                  &T::rs,
                  "-10",
                  &T::vs,
                  &T::ms,
                  "314",
                  "2,449"},
        SolidCase{"radius 10",
                  &T::RadioGroup2,
                  1,
                  {{&T::rs, "10"}},
                  &T::ds,
                  "20",
                  &T::vs,
                  &T::ms,
                  "314",
                  "2,449"}));

// Sizes are typed in millimetres and enter the formula in centimetres. Diameter 100 with two
// pieces gives 2 * 10^3 * 3,14 / 6 = 1046,667 and a mass of 8,164.
INSTANTIATE_TEST_SUITE_P(
    Sphere, RoundSolids,
    ::testing::Values(
        SolidCase{
            "start", &T::RadioGroup3, 0, {}, &T::rsh, "6,5", &T::vsh, &T::msh, "1,15", "0,009"},
        SolidCase{"diameter 100, two pieces",
                  &T::RadioGroup3,
                  0,
                  {{&T::dsh, "100"}, {&T::nsh, "2"}},
                  &T::rsh,
                  "50",
                  &T::vsh,
                  &T::msh,
                  "1046,667",
                  "8,164"},
        SolidCase{"radius 10",
                  &T::RadioGroup3,
                  1,
                  {{&T::rsh, "10"}},
                  &T::dsh,
                  "20",
                  &T::vsh,
                  &T::msh,
                  "4,187",
                  "0,033"},
        SolidCase{"zero pieces",
                  &T::RadioGroup3,
                  0,
                  {{&T::nsh, "0"}},
                  &T::rsh,
                  "6,5",
                  &T::vsh,
                  &T::msh,
                  "0",
                  "0"},
        SolidCase{"zero diameter",
                  &T::RadioGroup3,
                  0,
                  {{&T::dsh, "0"}},
                  &T::rsh,
                  "0",
                  &T::vsh,
                  &T::msh,
                  "0",
                  "0"},
        // The cube keeps the sign.
        SolidCase{"negative diameter",
                  &T::RadioGroup3,
                  0,
                  {{&T::dsh, "-20"}},
                  &T::rsh,
                  "-10",
                  &T::vsh,
                  &T::msh,
                  "-4,187",
                  "-0,033"}));

// Height and diameter are both converted to centimetres: 300 and 60 give 30 * 6^2 * 3,14 / 12 =
// 282,6, and 282,6 * 0,0078 = 2,204. The diameter is squared, so a negative one gives the same
// volume as its positive twin, unlike on the sphere page.
INSTANTIATE_TEST_SUITE_P(
    Cone, RoundSolids,
    ::testing::Values(
        SolidCase{"start", &T::RadioGroup4, 0, {}, &T::rk, "6,5", &T::vk, &T::mk, "4,422", "0,034"},
        SolidCase{"height 300, diameter 60",
                  &T::RadioGroup4,
                  0,
                  {{&T::hk, "300"}, {&T::dk, "60"}},
                  &T::rk,
                  "30",
                  &T::vk,
                  &T::mk,
                  "282,6",
                  "2,204"},
        SolidCase{"zero pieces",
                  &T::RadioGroup4,
                  0,
                  {{&T::nk, "0"}},
                  &T::rk,
                  "6,5",
                  &T::vk,
                  &T::mk,
                  "0",
                  "0"},
        SolidCase{"zero diameter",
                  &T::RadioGroup4,
                  0,
                  {{&T::dk, "0"}},
                  &T::rk,
                  "0",
                  &T::vk,
                  &T::mk,
                  "0",
                  "0"},
        // 10 * 4 * 3,14 / 12 = 10,4667; * 0,0078 = 0,08164.
        SolidCase{"negative diameter",
                  &T::RadioGroup4,
                  0,
                  {{&T::dk, "-20"}},
                  &T::rk,
                  "-10",
                  &T::vk,
                  &T::mk,
                  "10,467",
                  "0,082"},
        SolidCase{"radius 10",
                  &T::RadioGroup4,
                  1,
                  {{&T::rk, "10"}},
                  &T::dk,
                  "20",
                  &T::vk,
                  &T::mk,
                  "10,467",
                  "0,082"}));

using RoundSolidsStart = StartedForm;

// The cases above never pick a material, so their expected masses hold only while this row is the
// default.
TEST_F(RoundSolidsStart, MaterialListsSelectRow55) {
  EXPECT_EQ(form.MaterialS.ItemIndex(), 55);
  EXPECT_EQ(form.MaterialSh.ItemIndex(), 55);
  EXPECT_EQ(form.MaterialK.ItemIndex(), 55);
}

// A material pick, a length, height or count change runs only the calculator.
TEST_F(RoundSolidsStart, OtherInputsLeaveTheLinkAlone) {
  Paste(form.ls, "2");
  form.MaterialSh.UserPick(30);
  Paste(form.hk, "200");
  // Activation runs each of these calculators twice, so a count of 1 covers just the single change
  // made to that page above.
  EXPECT_EQ(Runs("CalcS"), 1);
  EXPECT_EQ(Runs("CalcSh"), 1);
  EXPECT_EQ(Runs("CalcK"), 1);
  EXPECT_EQ(form.vs.Text(), "265,33");  // twice 132,665
  EXPECT_EQ(form.vk.Text(), "8,844");   // twice 4,42217
  // In mode 0 the radius is the derived size, so it must keep both its text and its disabled
  // state.
  for (const TEdit* radius : {&form.rs, &form.rsh, &form.rk}) {
    EXPECT_EQ(radius->Text(), "6,5");
    EXPECT_FALSE(radius->Enabled());
  }
}

}  // namespace
