#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "form_fixture.h"

// Wall section 2h(a + b - 2h) mm2 times metres gives cm3. The start tube, 80 x 80 with a 4 mm
// wall, has 8 * 152 = 1216 cm3 per metre; row 55 has 0,0078 kg/cm3 (9,4848 kg).

namespace {

struct TubeCase {
  const char* what;
  std::vector<Entry> inputs;  // pasted in this order over the start texts
  int row;                    // material picked afterwards
  std::string volume, mass;
};

void PrintTo(const TubeCase& c, std::ostream* os) { *os << c.what; }

class RectangularTube : public StartedForm, public ::testing::WithParamInterface<TubeCase> {};
using RectangularTubePage = StartedForm;

TEST_F(RectangularTubePage, StartsWithRow55AndTheDesignSizes) {
  EXPECT_EQ(form.MaterialProf.ItemIndex(), 55);
  EXPECT_EQ(form.vprof.Text(), "1216");
  EXPECT_EQ(form.mprof.Text(), "9,485");
}

TEST_P(RectangularTube, ComputesOrClearsQuietly) {
  const TubeCase& c = GetParam();
  PasteAll(form, c.inputs);
  form.MaterialProf.UserPick(c.row);
  EXPECT_EQ(form.vprof.Text(), c.volume);
  EXPECT_EQ(form.mprof.Text(), c.mass);
  EXPECT_TRUE(errors.boxes.empty());
}

using T = TForm3;

INSTANTIATE_TEST_SUITE_P(
    Sizes, RectangularTube,
    ::testing::Values(
        // 2 * 4 * (8 + 80 - 8) = 640; 640 * 0,0078 = 4,992.
        TubeCase{"wall of exactly half the width passes", {{&T::aprof, "8"}}, 55, "640", "4,992"},
        TubeCase{"wall of exactly half the height passes", {{&T::bprof, "8"}}, 55, "640", "4,992"},
        TubeCase{"width just under twice the wall", {{&T::aprof, "7,9"}}, 55, "", ""},
        TubeCase{"height under twice the wall", {{&T::bprof, "7"}}, 55, "", ""},
        // 2 * 0,15 equals 0,3 exactly as converted doubles; 0,3 * 0,3 = 0,09 cm3, 0,000702 kg.
        TubeCase{"thin tube solid across both sides",
                 {{&T::aprof, "0,3"}, {&T::bprof, "0,3"}, {&T::hprof, "0,15"}},
                 55,
                 "0,09",
                 "0,001"},
        TubeCase{"zero wall", {{&T::hprof, "0"}}, 55, "0", "0"},
        TubeCase{"zero pieces", {{&T::nprof, "0"}}, 55, "0", "0"},
        TubeCase{"zero length", {{&T::lprof, "0"}}, 55, "0", "0"},
        // A negative wall passes the test: 2 * (-1) * (160 + 2) = -324; * 0,0078 = -2,5272.
        TubeCase{"negative wall is computed", {{&T::hprof, "-1"}}, 55, "-324", "-2,527"},
        TubeCase{"negative width fails the wall test", {{&T::aprof, "-80"}}, 55, "", ""},
        TubeCase{"negative length is computed", {{&T::lprof, "-1"}}, 55, "-1216", "-9,485"},
        TubeCase{"start sizes with row 30", {}, 30, "1216", "9,546"},  // 1216 * 0,00785
        TubeCase{"long tubes, row 30",
                 {{&T::lprof, "6"},
                  {&T::aprof, "40"},
                  {&T::bprof, "20"},
                  {&T::hprof, "2"},
                  {&T::nprof, "3"}},
                 30,
                 "4032",
                 "31,651"}));

TEST_F(RectangularTubePage, EmptyingAnyInputClearsAndTypingItBackRecomputes) {
  for (TEdit* field : {&form.lprof, &form.aprof, &form.bprof, &form.hprof, &form.nprof}) {
    ExpectEmptyingClearsAndRetypingRestores(*field, form.vprof, form.mprof, "1216", "9,485");
  }
  EXPECT_TRUE(errors.boxes.empty());
}

struct BadTextCase {
  const char* what;
  std::vector<Entry> inputs;  // the first one already fails, so nothing is computed after it
  std::string box;
};

void PrintTo(const BadTextCase& c, std::ostream* os) { *os << c.what; }

class RectangularTubeBadText : public StartedForm,
                               public ::testing::WithParamInterface<BadTextCase> {};

// Length, width, height, wall, count is the conversion order; the first bad one is named and
// both results keep the start values (the row 30 pick writes nothing either).
TEST_P(RectangularTubeBadText, NamesTheFirstInConversionOrderAndKeepsResults) {
  const BadTextCase& c = GetParam();
  PasteAll(form, c.inputs);
  errors.boxes.clear();
  form.MaterialProf.UserPick(30);
  EXPECT_EQ(errors.boxes, std::vector<std::string>{c.box});
  EXPECT_EQ(form.vprof.Text(), "1216");
  EXPECT_EQ(form.mprof.Text(), "9,485");
}

INSTANTIATE_TEST_SUITE_P(
    ConversionOrder, RectangularTubeBadText,
    ::testing::Values(
        BadTextCase{"length before width",
                    {{&T::aprof, "2="}, {&T::lprof, "1="}},
                    "'1=' is not a valid floating point value."},
        BadTextCase{"width before height, wall and count",
                    {{&T::nprof, "5="}, {&T::hprof, "4="}, {&T::bprof, "3="}, {&T::aprof, "2="}},
                    "'2=' is not a valid floating point value."},
        BadTextCase{"height before wall",
                    {{&T::hprof, "4="}, {&T::bprof, "3="}},
                    "'3=' is not a valid floating point value."},
        BadTextCase{"wall before count",
                    {{&T::nprof, "5="}, {&T::hprof, "4="}},
                    "'4=' is not a valid floating point value."},
        // The wall test comes after every conversion: a failing width clears nothing.
        BadTextCase{"count converted before the wall test",
                    {{&T::nprof, "5="}, {&T::aprof, "1"}},
                    "'5=' is not a valid floating point value."}));

}  // namespace
