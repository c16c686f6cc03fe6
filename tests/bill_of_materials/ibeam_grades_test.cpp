/*
 * Drives a started form through the I-beam page once, keeps the inputs and the shown volume and
 * mass of each grade, and shares that list between the tests as their reference. Captured inputs
 * go into a bill directly, through CSV or through JSON, and the recomputed results are compared
 * with the page's texts. The other tests deal with a name that occurs twice in one family: which
 * row it resolves to, how it is labelled and summed, and how files of versions 1 and 2 are read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bill_of_materials/bill.h"
#include "bill_of_materials/csv_format.h"
#include "bill_of_materials/json_format.h"
#include "bill_of_materials/sheet.h"
#include "bill_of_materials/trade_name.h"
#include "form_logic/form3.h"

// Every grade of every I-beam family, repeated names included, taken from the page as the
// window adds it, and read back from CSV and JSON, gives the page's own numbers.

namespace {

// One captured grade: what a bill needs to compute the row again, and the texts the page
// displayed. They stay strings, so that rounding and the decimal sign are compared too.
struct PageShows {
  ItemInputs inputs;
  std::string volume;
  std::string mass;
};

std::vector<PageShows> EveryGradeOnThePage() {
  std::vector<PageShows> grades;
  TForm3 form;
  form.Activate();
  for (int family = 0; family < form.DvutavrTip.ItemCount(); ++family) {
    // Must come before the grade loop: the number of grades differs by family (120, 129 or 270),
    // and the loop's bound is read from the list that this pick leaves.
    form.DvutavrTip.UserPick(family);
    for (int grade = 0; grade < form.ddv.ItemCount(); ++grade) {
      form.ddv.UserPick(grade);
      // Typed again after each pick, so that no result depends on whether a pick keeps the texts
      // of the boxes.
      form.ldv.UserSetText("2,5");
      form.ndv.UserSetText("3");
      grades.push_back({CaptureInputs(form, PageId::IBeam), form.vdv.Text(), form.mdv.Text()});
    }
  }
  return grades;
}

class IBeamGrades : public testing::Test {
 protected:
  // Runs once before the first test, since it drives the form through 918 grades. The tests then
  // only read the list.
  static void SetUpTestSuite() { grades_ = new std::vector<PageShows>(EveryGradeOnThePage()); }
  static void TearDownTestSuite() { delete grades_; }

  // Builds a new bill on each call, so no test sees another's changes.
  static BillOfMaterials Bill() {
    BillOfMaterials bill;
    for (const PageShows& grade : *grades_) bill.Add(grade.inputs);
    return bill;
  }

  // Each row of the bill shows what the page showed for its grade.
  static void ExpectThePagesNumbers(const BillOfMaterials& bill) {
    // Equal sizes make the index below valid in both lists. A failed ASSERT leaves just this
    // function, not the test that called it.
    ASSERT_EQ(bill.Size(), grades_->size());
    for (std::size_t i = 0; i < bill.Size(); ++i) {
      const PageShows& page = (*grades_)[i];
      const BillItem& row = bill.Items()[i];
      // The row number is in the trace because family and name together do not identify a repeated
      // grade.
      SCOPED_TRACE(page.inputs.family + " / " + page.inputs.profile + " / row " +
                   std::to_string(page.inputs.profileRow));
      ASSERT_EQ(row.result.error, "");
      ASSERT_EQ(row.result.volume, page.volume);
      ASSERT_EQ(row.result.mass, page.mass);
      ASSERT_EQ(row.inputs.profileRow, page.inputs.profileRow);
    }
  }

  // Null until SetUpTestSuite fills it. The order is family by family and grade by grade, and the
  // rows of Bill() follow it.
  static std::vector<PageShows>* grades_;
};

std::vector<PageShows>* IBeamGrades::grades_ = nullptr;

TEST_F(IBeamGrades, EveryRowOfEveryFamilyIsOnThePage) {
  // Families 1 and 2 share the equal-flange rows, 3 and 4 the unequal-flange ones.
  EXPECT_EQ(grades_->size(), 120u + 129u + 129u + 270u + 270u);
  int repeated = 0;
  for (const PageShows& grade : *grades_) {
    ASSERT_FALSE(grade.mass.empty()) << grade.inputs.profile;
    repeated += RepeatedInItsList(grade.inputs) ? 1 : 0;
  }
  EXPECT_GT(repeated, 0);  // the table names some grades twice within a family
}

TEST_F(IBeamGrades, AddedFromThePage) { ExpectThePagesNumbers(Bill()); }

TEST_F(IBeamGrades, ReadBackFromCsv) {
  const Expected<CsvImport> read = ReadBillCsv(WriteBillCsv(Bill()));
  ASSERT_TRUE(read.Ok()) << read.Error();
  // A read can succeed as a whole while single lines are refused, so Ok() alone would not show a
  // lost row.
  EXPECT_EQ(read->rowErrors, std::vector<std::string>{});
  ExpectThePagesNumbers(BillOfMaterials(read->items, {}));
}

TEST_F(IBeamGrades, ReadBackFromJson) {
  const Expected<BillOfMaterials> read = ReadBillJson(WriteBillJson(Bill()));
  ASSERT_TRUE(read.Ok()) << read.Error();
  ExpectThePagesNumbers(*read);
}

// A name its family repeats, given without its place (an older file, a hand-made list), takes
// the first such row and says so; "#2" takes the second.
TEST_F(IBeamGrades, RepeatedNameWithoutPlaceTakesTheFirstAndSaysSo) {
  const std::string head = "Страница;Материал или профиль;Семейство;Размеры;Количество, шт\n";
  const std::string family = "Алюминиевый равнополочный";
  // Both lines carry the same family, size 2,5 and count 3, so the place is their only difference.
  // Semicolons separate the fields, which leaves the comma free as the decimal sign.
  const Expected<CsvImport> read =
      ReadBillCsv(head + "Двутавр;430058;" + family + ";ldv=2,5;3\nДвутавр;430058 #2;" + family +
                  ";ldv=2,5;3\n");
  ASSERT_TRUE(read.Ok()) << read.Error();
  ASSERT_EQ(read->items.size(), 2u);
  const BillOfMaterials bill(read->items, {});
  const ItemInputs& first = bill.Items()[0].inputs;
  const ItemInputs& second = bill.Items()[1].inputs;
  EXPECT_LT(first.profileRow, second.profileRow);
  // The first 1 is the family's row, counted from 0; the last argument is the occurrence, counted
  // from 1.
  EXPECT_EQ(first.profileRow, RowOfOccurrence(PageId::IBeam, 1, "430058", 1));
  EXPECT_EQ(second.profileRow, RowOfOccurrence(PageId::IBeam, 1, "430058", 2));
  EXPECT_NE(bill.Items()[0].result.notice.find("несколько раз"), std::string::npos);
  EXPECT_EQ(bill.Items()[1].result.notice, "");
  // Sizes and counts are equal, so differing masses show that the place really selects another row
  // of the table.
  EXPECT_NE(bill.Items()[0].result.mass, bill.Items()[1].result.mass);

  // The family has no third 430058. The file still reads, and the line ends up as one row error.
  const std::string beyond = head + "Двутавр;430058 #3;" + family + ";ldv=1;1\n";
  EXPECT_EQ(ReadBillCsv(beyond)->rowErrors.size(), 1u);
}

// The first and the second of a repeated grade, taken from the page, are named apart in the
// table, the PDF and the sheets, and each has its own subtotal.
TEST_F(IBeamGrades, RepeatedGradesAreNamedAndSummedApart) {
  int pairs = 0;
  for (const PageShows& first : *grades_) {
    // Starts from first occurrences only, so that each pair is met once, with the first grade
    // added before the second.
    if (!RepeatedInItsList(first.inputs) || ProfileOccurrence(first.inputs) != 1) continue;
    for (const PageShows& second : *grades_) {
      if (second.inputs.familyRow != first.inputs.familyRow ||
          second.inputs.profile != first.inputs.profile || ProfileOccurrence(second.inputs) != 2) {
        continue;
      }
      SCOPED_TRACE(first.inputs.family + " / " + first.inputs.profile);
      ++pairs;
      BillOfMaterials bill;
      bill.Add(first.inputs);
      bill.Add(second.inputs);
      const std::string firstName = RowName(bill.Items()[0].inputs, bill.Items()[0].result);
      const std::string secondName = RowName(bill.Items()[1].inputs, bill.Items()[1].result);
      EXPECT_NE(firstName, secondName);
      EXPECT_NE(secondName.find(" #2"), std::string::npos) << secondName;
      EXPECT_EQ(firstName.find(" #"), std::string::npos) << firstName;
      // Two subtotals mean that grouping goes by place as well as by name. The second group holds
      // one row, so its grams equal that row's.
      ASSERT_EQ(bill.Subtotals().size(), 2u);
      EXPECT_EQ(bill.Subtotals()[1].totals.grams, bill.Items()[1].result.grams);
    }
  }
  // Without this the test would pass if the loops found no pair at all.
  EXPECT_GT(pairs, 0);
}

TEST_F(IBeamGrades, TheNoticeOfARepeatedNameSurvivesSavingAndExport) {
  const Expected<CsvImport> read = ReadBillCsv(
      "Страница;Материал или профиль;Семейство;Размеры;Количество, шт\n"
      "Двутавр;430058;Алюминиевый равнополочный;ldv=1;1\n");
  ASSERT_TRUE(read.Ok()) << read.Error();
  const BillOfMaterials bill(read->items, {});
  ASSERT_FALSE(bill.Items()[0].result.notice.empty());
  const Expected<BillOfMaterials> saved = ReadBillJson(WriteBillJson(bill));
  ASSERT_TRUE(saved.Ok()) << saved.Error();
  EXPECT_TRUE(*saved == bill);
  const Expected<CsvImport> exported = ReadBillCsv(WriteBillCsv(bill));
  ASSERT_TRUE(exported.Ok()) << exported.Error();
  EXPECT_TRUE(BillOfMaterials(exported->items, {}) == bill);
}

// Version 1 items carry no row numbers, so 430058 resolves as it does in CSV: to the first
// occurrence, with a notice.
TEST_F(IBeamGrades, VersionOneFilesNameGradesByText) {
  const std::string v1 =
      "{\"format\": \"metal-calculator-bill-of-materials\", \"version\": 1, \"items\": ["
      "{\"page\": \"i_beam\", \"profile\": \"430058\", \"family\": \"Алюминиевый равнополочный\","
      " \"mode\": 0, \"sizes\": {\"ldv\": \"1\"}, \"count\": \"1\","
      " \"price_per_tonne_kopecks\": null}], \"last_prices\": {}}";
  const Expected<BillOfMaterials> read = ReadBillJson(v1);
  ASSERT_TRUE(read.Ok()) << read.Error();
  EXPECT_EQ(read->Items()[0].inputs.profileRow, RowOfOccurrence(PageId::IBeam, 1, "430058", 1));
  EXPECT_FALSE(read->Items()[0].result.notice.empty());
}

// Row 0 of family 1 does not hold 430058. When the stored row and the name contradict each other,
// neither is preferred: the whole file is refused, and the message gives the name.
TEST_F(IBeamGrades, VersionTwoRowsMustStillHoldTheirNames) {
  const std::string v2 =
      "{\"format\": \"metal-calculator-bill-of-materials\", \"version\": 2, \"items\": ["
      "{\"page\": \"i_beam\", \"profile\": \"430058\", \"family\": \"Алюминиевый равнополочный\","
      " \"profile_row\": 0, \"family_row\": 1,"
      " \"mode\": 0, \"sizes\": {\"ldv\": \"1\"}, \"count\": \"1\","
      " \"price_per_tonne_kopecks\": null}], \"last_prices\": {}}";
  const Expected<BillOfMaterials> read = ReadBillJson(v2);
  ASSERT_FALSE(read.Ok());
  EXPECT_NE(read.Error().find("430058"), std::string::npos) << read.Error();
}

}  // namespace
