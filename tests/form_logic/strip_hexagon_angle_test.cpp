/*
 * Checks three pages of the form that turn typed sizes into a volume and a mass. One parameterised
 * test pastes a list of inputs and compares both result texts; a second leaves bad texts in the
 * fields and looks at which of them the error box names. Pages are described by pointers to
 * members, so the same test bodies serve the strip, the hexagon and the angle. The form and the
 * list of error boxes come from StartedForm, and the expected figures depend on the texts the form
 * starts with.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "form_fixture.h"

// Cross-sections in mm2 times lengths in m give cm3: strip n * a * b * l, hexagon bar
// n * l * d^2 * sqrt(3) / 2 (d across flats), angle n * l * (a h + b h - h^2). Row 55 has
// 0,0078 kg/cm3, row 30 0,00785.

namespace {

// Pointers to members and not to objects, because the case tables are built before a fixture and
// its form exist; a test binds them with form.*page.volume.
struct Page {
  TComboBox TForm3::*material;
  TEdit TForm3::*volume;
  TEdit TForm3::*mass;
};

const Page kStrip{&TForm3::MaterialL, &TForm3::vl, &TForm3::ml};
const Page kHexagon{&TForm3::Material6, &TForm3::v6, &TForm3::m6};
const Page kAngle{&TForm3::MaterialGP, &TForm3::vgp, &TForm3::mgp};

struct PageCase {
  const char* what;
  Page page;
  std::vector<Entry> inputs;  // pasted in this order over the start texts; no error may arise
  std::string volume, mass;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PageCase; a failing case is then shown by its name and not as raw bytes.
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.what; }

class StripHexagonAngle : public StartedForm, public ::testing::WithParamInterface<PageCase> {};

TEST_P(StripHexagonAngle, ComputeOrClearQuietly) {
  const PageCase& c = GetParam();
  PasteAll(form, c.inputs);
  EXPECT_EQ((form.*c.page.volume).Text(), c.volume);
  EXPECT_EQ((form.*c.page.mass).Text(), c.mass);
  // Holds for the cleared cases too: empty results must come without a box.
  EXPECT_TRUE(errors.boxes.empty());
}

using T = TForm3;

// At the start the width a is 15 and n * b * l is 15, which gives 225 and 225 * 0,0078 = 1,755.
// The second case sets all four fields: 3 * 15,5 * 2 * 2,5 = 232,5, whose mass of 1,8135 is
// expected as 1,813. A zero clears nothing; both results then read 0.
INSTANTIATE_TEST_SUITE_P(
    Strip, StripHexagonAngle,
    ::testing::Values(PageCase{"start", kStrip, {}, "225", "1,755"},
                      PageCase{"2,5 m of 15,5 x 2, three pieces",
                               kStrip,
                               {{&T::ll, "2,5"}, {&T::al, "15,5"}, {&T::bl, "2"}, {&T::nl, "3"}},
                               "232,5",
                               "1,813"},
                      PageCase{"zero width", kStrip, {{&T::al, "0"}}, "0", "0"},
                      PageCase{"zero pieces", kStrip, {{&T::nl, "0"}}, "0", "0"},
                      // Rounding is symmetric about zero.
                      PageCase{"negative width", kStrip, {{&T::al, "-15"}}, "-225", "-1,755"}));

// The start sizes make n * l * d^2 equal to 225, and 225 * 0,866025 = 194,856; the mass of 1,5199
// rounds to 1,520 and is shown without its last zero. With l = 2 and d = 10 it is 200 * 0,866025 =
// 173,205.
INSTANTIATE_TEST_SUITE_P(
    Hexagon, StripHexagonAngle,
    ::testing::Values(
        PageCase{"start", kHexagon, {}, "194,856", "1,52"},
        PageCase{"2 m of size 10", kHexagon, {{&T::l6, "2"}, {&T::d6, "10"}}, "173,205", "1,351"},
        PageCase{"zero size", kHexagon, {{&T::d6, "0"}}, "0", "0"},
        // The size enters squared.
        PageCase{"negative size", kHexagon, {{&T::l6, "2"}, {&T::d6, "-10"}}, "173,205", "1,351"},
        PageCase{"negative count",
                 kHexagon,
                 {{&T::l6, "2"}, {&T::d6, "10"}, {&T::n6, "-1"}},
                 "-173,205",
                 "-1,351"}));

// The start sizes are a = 25, b = 16, h = 3 with n * l = 1: 75 + 48 - 9 = 114. The thickness may
// equal a side but not exceed it: h = 16 gives 400 + 256 - 256 = 400, h = 17 clears both results.
// In the two cases with a bad text the thickness is pasted first; the other way round the bad text
// would be converted while h was still 3 and raise a box.
INSTANTIATE_TEST_SUITE_P(
    Angle, StripHexagonAngle,
    ::testing::Values(
        PageCase{"start", kAngle, {}, "114", "0,889"},
        PageCase{"thickness equal to the height passes", kAngle, {{&T::hgp, "16"}}, "400", "3,12"},
        PageCase{"thickness above the height", kAngle, {{&T::hgp, "17"}}, "", ""},
        PageCase{"thickness equal to the width passes",
                 kAngle,
                 {{&T::agp, "3"}, {&T::hgp, "3"}},
                 "48",
                 "0,374"},
        PageCase{"thickness above the width", kAngle, {{&T::hgp, "26"}}, "", ""},
        // The test fails before the length and count are converted.
        PageCase{
            "thickness 26 hides a bad length", kAngle, {{&T::hgp, "26"}, {&T::lgp, "1="}}, "", ""},
        PageCase{
            "thickness 26 hides a bad count", kAngle, {{&T::hgp, "26"}, {&T::ngp, "1="}}, "", ""},
        PageCase{"zero thickness", kAngle, {{&T::hgp, "0"}}, "0", "0"},
        PageCase{"zero length", kAngle, {{&T::lgp, "0"}}, "0", "0"},
        // -75 - 48 - 9 = -132; * 0,0078 = -1,0296.
        PageCase{"negative thickness passes", kAngle, {{&T::hgp, "-3"}}, "-132", "-1,03"}));

using StripHexagonAnglePages = StartedForm;

TEST_F(StripHexagonAnglePages, MaterialListsSelectRow55AndAnotherRowChangesTheMass) {
  EXPECT_EQ(form.MaterialL.ItemIndex(), 55);
  EXPECT_EQ(form.Material6.ItemIndex(), 55);
  EXPECT_EQ(form.MaterialGP.ItemIndex(), 55);
  // The row supplies the density alone, so the volume has to stay at 225 while the mass moves.
  form.MaterialL.UserPick(30);
  EXPECT_EQ(form.vl.Text(), "225");
  EXPECT_EQ(form.ml.Text(), "1,766");  // 225 * 0,00785 = 1,76625
}

// One form serves the whole table, so each field must be back at its start text before the next
// row runs; a field left empty would keep its page cleared and fail the later rows of that page.
TEST_F(StripHexagonAnglePages, EmptyingARequiredFieldClearsAndTypingItBackRecomputes) {
  struct Required {
    TEdit* field;
    Page page;
    const char* volume;
    const char* mass;
  };
  const Required fields[] = {
      {&form.ll, kStrip, "225", "1,755"},      {&form.al, kStrip, "225", "1,755"},
      {&form.bl, kStrip, "225", "1,755"},      {&form.nl, kStrip, "225", "1,755"},
      {&form.l6, kHexagon, "194,856", "1,52"}, {&form.d6, kHexagon, "194,856", "1,52"},
      {&form.n6, kHexagon, "194,856", "1,52"}, {&form.lgp, kAngle, "114", "0,889"},
      {&form.agp, kAngle, "114", "0,889"},     {&form.bgp, kAngle, "114", "0,889"},
      {&form.hgp, kAngle, "114", "0,889"},     {&form.ngp, kAngle, "114", "0,889"},
  };
  for (const Required& r : fields) {
    ExpectEmptyingClearsAndRetypingRestores(*r.field, form.*r.page.volume, form.*r.page.mass,
                                            r.volume, r.mass);
  }
  EXPECT_TRUE(errors.boxes.empty());
}

// The bad texts of a case carry different digits before the equals sign, so the box tells which
// field was converted first.
struct BadTextCase {
  const char* what;
  Page page;
  std::vector<Entry> inputs;  // the first one already fails, so nothing is computed after it
  std::string named;          // the text the error box names
  std::string volume, mass;   // the start results, kept
};

void PrintTo(const BadTextCase& c, std::ostream* os) { *os << c.what; }

class StripHexagonAngleBadText : public StartedForm,
                                 public ::testing::WithParamInterface<BadTextCase> {};

// Picking row 30 reruns the page; it names the first bad text in conversion order and writes
// neither result, so the row 55 results stay.
TEST_P(StripHexagonAngleBadText, NamesTheFirstInConversionOrderAndKeepsResults) {
  const BadTextCase& c = GetParam();
  PasteAll(form, c.inputs);
  // Pasting the bad texts raises boxes of its own; they are dropped so that the comparison below
  // sees just what the pick raises.
  errors.boxes.clear();
  (form.*c.page.material).UserPick(30);
  // The whole list is compared, so a second box for another bad field fails the test as well.
  EXPECT_EQ(errors.boxes,
            std::vector<std::string>{"'" + c.named + "' is not a valid floating point value."});
  EXPECT_EQ((form.*c.page.volume).Text(), c.volume);
  EXPECT_EQ((form.*c.page.mass).Text(), c.mass);
}

// The angle cases fix the order a, b, h, l, n, the hexagon cases l, d, n. In the longest case the
// five angle fields are pasted from last to first, so 1= arrives last and is still the one named;
// naming the field pasted first would not pass.
INSTANTIATE_TEST_SUITE_P(
    ConversionOrder, StripHexagonAngleBadText,
    ::testing::Values(
        BadTextCase{"strip length before width",
                    kStrip,
                    {{&T::al, "2="}, {&T::ll, "1="}},
                    "1=",
                    "225",
                    "1,755"},
        BadTextCase{"strip height before count",
                    kStrip,
                    {{&T::nl, "4="}, {&T::bl, "3="}},
                    "3=",
                    "225",
                    "1,755"},
        BadTextCase{"hexagon size before count",
                    kHexagon,
                    {{&T::d6, "1="}, {&T::n6, "2="}},
                    "1=",
                    "194,856",
                    "1,52"},
        BadTextCase{"hexagon length before size",
                    kHexagon,
                    {{&T::d6, "1="}, {&T::l6, "3="}},
                    "3=",
                    "194,856",
                    "1,52"},
        BadTextCase{
            "angle width before the rest",
            kAngle,
            {{&T::ngp, "5="}, {&T::lgp, "4="}, {&T::hgp, "3="}, {&T::bgp, "2="}, {&T::agp, "1="}},
            "1=",
            "114",
            "0,889"},
        BadTextCase{"angle height before thickness and length",
                    kAngle,
                    {{&T::lgp, "4="}, {&T::hgp, "3="}, {&T::bgp, "2="}},
                    "2=",
                    "114",
                    "0,889"},
        BadTextCase{"angle thickness before length",
                    kAngle,
                    {{&T::lgp, "4="}, {&T::hgp, "3="}},
                    "3=",
                    "114",
                    "0,889"},
        BadTextCase{"angle length before count",
                    kAngle,
                    {{&T::ngp, "5="}, {&T::lgp, "1="}},
                    "1=",
                    "114",
                    "0,889"}));

}  // namespace
