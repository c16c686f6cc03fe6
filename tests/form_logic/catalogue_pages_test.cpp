#include <algorithm>
#include <string>
#include <vector>

#include "form_fixture.h"
#include "reference_data/ibeam.h"

// Rebar, channel and I-beam pages: count x length x catalogue area, times a fixed density.
// Expected masses are the decimal products area x length x count x density (0.00785 steel,
// 0.00285 aluminium, 0.0018 magnesium) rounded to thousandths; none of them lies on a tie
// except the channel "10П" case, where the double below 0.00785 decides.

namespace {

struct CataloguePage {
  const char* name;
  TEdit TForm3::*length;
  TComboBox TForm3::*profile;
  TEdit TForm3::*count;
  TEdit TForm3::*volume;
  TEdit TForm3::*mass;
  const char* calculator;
  // What the page shows after start-up (length "1", count "1", first profile).
  const char* startVolume;
  const char* startMass;
};

const CataloguePage kRebar = {"rebar",     &TForm3::la, &TForm3::da, &TForm3::na, &TForm3::va,
                              &TForm3::ma, "CalcA",     "7,07",      "0,055"};
const CataloguePage kChannel = {"channel",       &TForm3::lshvel, &TForm3::sshvel,
                                &TForm3::nshvel, &TForm3::vshvel, &TForm3::mshvel,
                                "CalcShvel",     "1090",          "8,556"};
const CataloguePage kIBeam = {"I-beam",     &TForm3::ldv, &TForm3::ddv, &TForm3::ndv, &TForm3::vdv,
                              &TForm3::mdv, "CalcDv",     "1200",       "9,42"};
const CataloguePage* const kPages[] = {&kRebar, &kChannel, &kIBeam};

const std::string kBadOne = "'1=' is not a valid floating point value.";

class CataloguePages : public StartedForm {
 protected:
  TEdit& Length(const CataloguePage& p) { return form.*p.length; }
  TEdit& Count(const CataloguePage& p) { return form.*p.count; }
  TComboBox& Profile(const CataloguePage& p) { return form.*p.profile; }
  void ExpectResults(const CataloguePage& p, const std::string& volume, const std::string& mass) {
    EXPECT_EQ((form.*p.volume).Text(), volume);
    EXPECT_EQ((form.*p.mass).Text(), mass);
  }
};

}  // namespace

TEST_F(CataloguePages, RebarAndChannelMultiplyCountLengthAndArea) {
  struct Case {
    const CataloguePage* page;
    int row;
    const char* profile;
    const char* length;
    const char* count;
    const char* volume;
    const char* mass;
  };
  const Case cases[] = {
      {&kRebar, 0, "3", "1", "1", "7,07", "0,055"},          // 0.0554995
      {&kRebar, 7, "12", "3,5", "2", "791,7", "6,215"},      // 6.214845
      {&kRebar, 6, "10", "1", "1", "78,54", "0,617"},        // 0.616539
      {&kRebar, 23, "80", "1", "1", "5027", "39,462"},       // 39.46195
      {&kRebar, 0, "3", "1", "1,5", "10,605", "0,083"},      // a pasted count keeps its fraction
      {&kRebar, 0, "3", "-1", "1", "-7,07", "-0,055"},       // no range test
      {&kChannel, 0, "10П", "1", "1", "1090", "8,556"},      // 8.5565 with Ves just below 0.00785
      {&kChannel, 68, "5П", "1", "1", "616", "4,836"},       // 4.8356
      {&kChannel, 71, "6,5П", "1", "1", "751", "5,895"},     // 5.89535; the grade's comma is text
      {&kChannel, 77, "8Э", "1", "1", "882", "6,924"},       // 6.9237
      {&kChannel, 0, "10П", "3,5", "3", "11445", "89,843"},  // 89.84325
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.page->name) + " " + c.profile + " l=" + c.length + " n=" + c.count);
    Paste(Length(*c.page), c.length);
    Paste(Count(*c.page), c.count);
    Profile(*c.page).UserPick(c.row);
    EXPECT_EQ(Profile(*c.page).Items()[c.row], c.profile);
    ExpectResults(*c.page, c.volume, c.mass);
  }
  EXPECT_TRUE(errors.boxes.empty());
}

TEST_F(CataloguePages, IBeamTakesAreaFromTheFamilyRunAndDensityFromTheFamily) {
  struct Case {
    int family;
    int position;  // in the grade list
    const char* grade;
    const char* volume;
    const char* mass;
  };
  const Case cases[] = {
      {0, 0, "10", "1200", "9,42"},
      {1, 0, "430001", "45,9", "0,131"},  // 0.130815
      {2, 0, "430001", "45,9", "0,083"},  // 0.08262
      {3, 0, "430170", "77,8", "0,222"},  // 0.22173
      {4, 0, "430170", "77,8", "0,14"},   // 0.14004
      {0, 32, "26K1", "8308", "65,218"},  // 65.2178
      {0, 119, "100Б4 ", "40060", "314,471"},
      // A repeated number: the list position, not the text, picks the row.
      {1, 39, "430058", "813,7", "2,319"},   // 2.319045
      {1, 40, "430058", "1782,7", "5,081"},  // 5.080695
      // "430181" in both light-alloy runs, each with its own area.
      {1, 119, "430181", "2157,7", "6,149"},  // 6.149445
      {2, 119, "430181", "2157,7", "3,884"},  // 3.88386
      {3, 11, "430181", "131,1", "0,374"},    // 0.373635
      {1, 128, "433052", "927,7", "2,644"},   // 2.643945
      {4, 269, "430708", "397,7", "0,716"},   // 0.71586
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("family " + std::to_string(c.family) + " position " + std::to_string(c.position));
    form.DvutavrTip.UserPick(c.family);
    form.ddv.UserPick(c.position);
    ASSERT_LT(c.position, form.ddv.ItemCount());
    EXPECT_EQ(form.ddv.Items()[c.position], c.grade);
    ExpectResults(kIBeam, c.volume, c.mass);
  }
  EXPECT_TRUE(errors.boxes.empty());
}

TEST_F(CataloguePages, PickingAFamilyRebuildsTheGradeListOnce) {
  struct Case {
    int family;
    int count;
    int firstRow;
    const char* first;
    const char* last;
  };
  // Each pick differs from the one before, as the user would pick.
  const Case cases[] = {
      {1, 129, 120, "430001", "433052"}, {2, 129, 120, "430001", "433052"},
      {3, 270, 249, "430170", "430708"}, {4, 270, 249, "430170", "430708"},
      {0, 120, 0, "10", "100Б4 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("family " + std::to_string(c.family));
    ForgetRuns();
    form.DvutavrTip.UserPick(c.family);
    EXPECT_EQ(Runs("CalcDv"), 1);
    const std::vector<std::string>& items = form.ddv.Items();
    ASSERT_EQ(form.ddv.ItemCount(), c.count);
    EXPECT_EQ(form.ddv.ItemIndex(), 0);
    EXPECT_EQ(items.front(), c.first);
    EXPECT_EQ(items.back(), c.last);
    EXPECT_EQ(std::count(items.begin(), items.end(), "abuyz"), 0);
    for (int k = 0; k < c.count; ++k) {
      ASSERT_EQ(items[k], DvutavrS[(c.firstRow + k) * DvutavrSColumns]) << "position " << k;
    }
  }
  EXPECT_TRUE(errors.boxes.empty());
}

TEST_F(CataloguePages, FamilyWithTheSameGradesStillSelectsTheFirstGrade) {
  form.DvutavrTip.UserPick(1);
  ExpectResults(kIBeam, "45,9", "0,131");
  form.ddv.UserPick(3);                    // "430006", 115,9
  ExpectResults(kIBeam, "115,9", "0,33");  // 0.330315
  form.DvutavrTip.UserPick(2);
  EXPECT_EQ(form.ddv.ItemIndex(), 0);
  ExpectResults(kIBeam, "45,9", "0,083");
  // Back to aluminium from the first grade: only the density changes.
  form.DvutavrTip.UserPick(1);
  ExpectResults(kIBeam, "45,9", "0,131");
  EXPECT_EQ(form.ldv.Text(), "1");
  EXPECT_EQ(form.ndv.Text(), "1");
}

TEST_F(CataloguePages, EmptyLengthOrCountClearsTheResultsSilently) {
  for (const CataloguePage* page : kPages) {
    for (TEdit TForm3::*field : {page->length, page->count}) {
      const bool isLength = field == page->length;
      SCOPED_TRACE(std::string(page->name) + (isLength ? " length" : " count"));
      TEdit& emptied = form.*field;
      TEdit& other = isLength ? Count(*page) : Length(*page);
      // The emptiness test comes before any conversion: a bad other field is not reported.
      Paste(other, "1=");
      errors.boxes.clear();
      Backspace(emptied);
      EXPECT_EQ(emptied.Text(), "");
      ExpectResults(*page, "", "");
      EXPECT_TRUE(errors.boxes.empty());

      Paste(other, "1");
      ExpectResults(*page, "", "");
      TypeText(emptied, "1");
      ExpectResults(*page, page->startVolume, page->startMass);
      EXPECT_TRUE(errors.boxes.empty());
    }
  }
}

TEST_F(CataloguePages, ZeroLengthOrCountShowsZeros) {
  for (const CataloguePage* page : kPages) {
    for (TEdit TForm3::*field : {page->length, page->count}) {
      SCOPED_TRACE(std::string(page->name) + (field == page->length ? " length" : " count"));
      ForgetRuns();
      Paste(form.*field, "0");
      EXPECT_EQ(Runs(page->calculator), 1);
      ExpectResults(*page, "0", "0");
      Paste(form.*field, "1");
      ExpectResults(*page, page->startVolume, page->startMass);
    }
  }
  EXPECT_TRUE(errors.boxes.empty());
}

TEST_F(CataloguePages, ErrorsKeepThePreviousResults) {
  struct Case {
    const char* length;
    const char* count;
    std::string lastBox;
  };
  const Case cases[] = {
      // The length is converted first, so it is the one named.
      {"1=", "2=", kBadOne},
      // Area x 1e20 x 1000 lies beyond the 64-bit integer range of the shown value.
      {"1e20", "1", "Invalid floating point operation."},
      // 1e300 x 1e300 x area fits extended but not a double.
      {"1e300", "1e300", "Floating point overflow."},
  };
  for (const CataloguePage* page : kPages) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(page->name) + " l=" + c.length + " n=" + c.count);
      errors.boxes.clear();
      Paste(Length(*page), c.length);
      Paste(Count(*page), c.count);
      ASSERT_FALSE(errors.boxes.empty());
      EXPECT_EQ(errors.boxes.back(), c.lastBox);
      ExpectResults(*page, page->startVolume, page->startMass);
      Paste(Length(*page), "1");
      Paste(Count(*page), "1");
      ExpectResults(*page, page->startVolume, page->startMass);
    }
  }
}

TEST_F(CataloguePages, FamilyPickedWithEmptyLengthBuildsTheListAndLeavesResultsEmpty) {
  Backspace(form.ldv);
  ExpectResults(kIBeam, "", "");
  form.DvutavrTip.UserPick(3);
  EXPECT_EQ(form.ddv.ItemCount(), 270);
  EXPECT_EQ(form.ddv.ItemIndex(), 0);
  ExpectResults(kIBeam, "", "");
  EXPECT_TRUE(errors.boxes.empty());
  TypeText(form.ldv, "1");
  ExpectResults(kIBeam, "77,8", "0,222");
}

TEST_F(CataloguePages, FamilyPickedWithBadCountBuildsTheListAndReportsOnce) {
  form.DvutavrTip.UserPick(3);
  ExpectResults(kIBeam, "77,8", "0,222");
  TypeText(form.ndv, "=");
  EXPECT_EQ(form.ndv.Text(), "1=");
  EXPECT_EQ(errors.boxes, std::vector<std::string>{kBadOne});

  errors.boxes.clear();
  ForgetRuns();
  form.DvutavrTip.UserPick(1);
  EXPECT_EQ(Runs("CalcDv"), 1);
  EXPECT_EQ(form.ddv.ItemCount(), 129);
  EXPECT_EQ(form.ddv.ItemIndex(), 0);
  EXPECT_EQ(errors.boxes, std::vector<std::string>{kBadOne});
  // Still the previous family's grade.
  ExpectResults(kIBeam, "77,8", "0,222");

  Backspace(form.ndv);
  ExpectResults(kIBeam, "45,9", "0,131");
}

TEST_F(CataloguePages, UnknownFamilyIndexLeavesAnEmptyGradeListAndNoResults) {
  // The family list cannot report it through the user, but the rebuild must not index with it.
  form.DvutavrTip.SetItemIndex(-1);
  form.DvutavrTipChange(&form.DvutavrTip);
  EXPECT_EQ(form.ddv.ItemCount(), 0);
  EXPECT_EQ(form.ddv.ItemIndex(), -1);
  ExpectResults(kIBeam, "", "");
  EXPECT_TRUE(errors.boxes.empty());
}
