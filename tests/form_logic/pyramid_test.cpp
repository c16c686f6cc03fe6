#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "form_fixture.h"

// A solid regular pyramid: k * n * a^2 * h / (12 tan(pi / n)) with sizes in cm (the fields
// hold mm). The start texts, three sides of 6 mm and a height of 100 mm, give
// 3 * 0,36 * 10 / 12 / tan 60 = 0,9 / 1,7320508 = 0,519615 cm3; row 55 has 0,0078 kg/cm3.

namespace {

struct PyramidCase {
  const char* what;
  std::vector<Entry> inputs;  // pasted in this order over the start texts; no error may arise
  std::string volume, mass;
};

void PrintTo(const PyramidCase& c, std::ostream* os) { *os << c.what; }

class Pyramid : public StartedForm, public ::testing::WithParamInterface<PyramidCase> {};
using PyramidPage = StartedForm;

TEST_F(PyramidPage, StartsWithRow55AndTheDesignSizes) {
  EXPECT_EQ(form.MaterialP.ItemIndex(), 55);
  EXPECT_EQ(form.vp.Text(), "0,52");
  EXPECT_EQ(form.mp.Text(), "0,004");
}

TEST_P(Pyramid, ComputesOrClearsQuietly) {
  const PyramidCase& c = GetParam();
  PasteAll(form, c.inputs);
  EXPECT_EQ(form.vp.Text(), c.volume);
  EXPECT_EQ(form.mp.Text(), c.mass);
  EXPECT_TRUE(errors.boxes.empty());
}

using T = TForm3;

INSTANTIATE_TEST_SUITE_P(
    Sizes, Pyramid,
    ::testing::Values(
        PyramidCase{"square base", {{&T::hp, "30"}, {&T::np, "4"}, {&T::ap, "10"}}, "1", "0,008"},
        PyramidCase{
            "hexagonal base", {{&T::hp, "10"}, {&T::np, "6"}, {&T::ap, "10"}}, "0,866", "0,007"},
        PyramidCase{"five pieces", {{&T::kolich, "5"}}, "2,598", "0,02"},
        PyramidCase{"two sides fail", {{&T::np, "2"}}, "", ""},
        // The sides are tested before anything else is converted.
        PyramidCase{"two sides hide a bad height", {{&T::np, "2"}, {&T::hp, "="}}, "", ""},
        PyramidCase{"two sides hide a bad side and count",
                    {{&T::np, "2"}, {&T::ap, "1="}, {&T::kolich, "2="}},
                    "",
                    ""},
        PyramidCase{"zero sides fail", {{&T::np, "0"}}, "", ""},
        PyramidCase{"negative sides fail", {{&T::np, "-3"}}, "", ""},
        // Just above 2 passes: tan(pi/2 - 7,85e-11) = 1,27e10, so the volume is about 5e-11.
        PyramidCase{"sides just above 2 pass", {{&T::np, "2,0000000001"}}, "0", "0"},
        // Sides need not be whole: tan 72 deg = 3,0776835; 2,5 * 0,36 * 10 / 12 / 3,0776835
        // = 0,243690 cm3 and 0,0019008 kg.
        PyramidCase{"two and a half sides", {{&T::np, "2,5"}}, "0,244", "0,002"},
        PyramidCase{"zero height", {{&T::hp, "0"}}, "0", "0"},
        PyramidCase{"zero pieces", {{&T::kolich, "0"}}, "0", "0"},
        PyramidCase{"negative height", {{&T::hp, "-100"}}, "-0,52", "-0,004"},
        PyramidCase{"negative side enters squared", {{&T::ap, "-6"}}, "0,52", "0,004"}));

TEST_F(PyramidPage, EmptyingARequiredFieldClearsAndTypingItBackRecomputes) {
  for (TEdit* field : {&form.ap, &form.hp, &form.kolich, &form.np}) {
    ExpectEmptyingClearsAndRetypingRestores(*field, form.vp, form.mp, "0,52", "0,004");
  }
  EXPECT_TRUE(errors.boxes.empty());
}

struct FailureCase {
  const char* what;
  std::vector<Entry> inputs;  // the first one already fails, so nothing is computed after it
  std::string box;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.what; }

class PyramidFailure : public StartedForm, public ::testing::WithParamInterface<FailureCase> {};

// Picking row 30 reruns the page and must fail the same way before writing anything: the row
// 55 start results stay.
TEST_P(PyramidFailure, ReportsAndKeepsTheResults) {
  const FailureCase& c = GetParam();
  PasteAll(form, c.inputs);
  errors.boxes.clear();
  form.MaterialP.UserPick(30);
  EXPECT_EQ(errors.boxes, std::vector<std::string>{c.box});
  EXPECT_EQ(form.vp.Text(), "0,52");
  EXPECT_EQ(form.mp.Text(), "0,004");
}

INSTANTIATE_TEST_SUITE_P(
    ConversionOrder, PyramidFailure,
    ::testing::Values(
        FailureCase{"bad sides", {{&T::np, "="}}, "'=' is not a valid floating point value."},
        FailureCase{"sides before all others",
                    {{&T::kolich, "3="}, {&T::ap, "2="}, {&T::hp, "1="}, {&T::np, "="}},
                    "'=' is not a valid floating point value."},
        FailureCase{"height before side and count",
                    {{&T::kolich, "3="}, {&T::ap, "2="}, {&T::hp, "1="}},
                    "'1=' is not a valid floating point value."},
        FailureCase{"side before count",
                    {{&T::kolich, "3="}, {&T::ap, "2="}},
                    "'2=' is not a valid floating point value."},
        FailureCase{"count", {{&T::kolich, "3="}}, "'3=' is not a valid floating point value."}));

// 10^19 cm of height gives about 5,2e17 cm3, whose thousandths do not fit in 64 bits.
// 10^399 cm lies beyond any double, yet only the shown value fails, not a store.
// 10^3999 cm squared overflows extended precision itself.
INSTANTIATE_TEST_SUITE_P(Limits, PyramidFailure,
                         ::testing::Values(FailureCase{"volume beyond int64 thousandths",
                                                       {{&T::hp, "1e20"}},
                                                       "Invalid floating point operation."},
                                           FailureCase{"volume beyond double range",
                                                       {{&T::hp, "1e400"}},
                                                       "Invalid floating point operation."},
                                           FailureCase{"product beyond extended range",
                                                       {{&T::hp, "1e4000"}, {&T::ap, "1e4000"}},
                                                       "Floating point overflow."}));

}  // namespace
