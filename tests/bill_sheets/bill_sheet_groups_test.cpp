/*
 * Builds small bills in memory and checks how their sheet rows are split into groups by material
 * and thickness, which rows are set aside with a reason, and what is said when prices differ.
 * Sheet and Tube make the input rows and BillOf adds them in order. Row indexes in a group count
 * from zero over the whole bill, while the labels meant for the user count from one. Lengths are
 * typed in metres, widths and thicknesses in millimetres with a decimal comma, and the groups hold
 * them as whole tenths of a millimetre.
 */
#include "bill_sheets/bill_sheet_groups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The defaults give one piece without a price, so a test names only what it varies. The texts go
// in unchecked, which lets a test pass a width such as "abc".
ItemInputs Sheet(std::string length, std::string width, std::string thickness,
                 std::string count = "1", std::string material = "Сталь Ст 3",
                 std::optional<std::int64_t> price = std::nullopt) {
  return {PageId::Strip,
          std::move(material),
          "",
          0,
          {{FieldId::ll, std::move(length)},
           {FieldId::al, std::move(width)},
           {FieldId::bl, std::move(thickness)}},
          std::move(count),
          price};
}

// A row of another page, used to show that it joins no group yet still takes up a row number.
ItemInputs Tube() {
  return {PageId::RoundTube,
          "Сталь Ст 3",
          "",
          0,
          {{FieldId::l, "2"}, {FieldId::d1, "10"}, {FieldId::d2, "20"}},
          "1",
          {}};
}

BillOfMaterials BillOf(const std::vector<ItemInputs>& rows) {
  BillOfMaterials bill;
  for (const ItemInputs& row : rows) bill.Add(row);
  return bill;
}

TEST(BillSheetGroups, RowsOfOneMaterialAndThicknessShareSheets) {
  const BillOfMaterials bill = BillOf({
      Sheet("2", "1000", "10", "3"),                 // 1
      Tube(),                                        // 2: not sheet
      Sheet("0,5", "300", "4"),                      // 3
      Sheet("1,2", "400", "10", "2"),                // 4: with row 1
      Sheet("1", "500", "10", "1", "Алюминий АД1"),  // 5: another material
      Sheet("0,75", "250,5", " 4 ", "4"),            // 6: thickness typed with spaces
  });
  const std::vector<BillSheetGroup> groups = BillSheetGroups(bill);
  // The groups are expected in the order in which their first rows stand in the bill: indexes 0, 2
  // and 4.
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].rows, (std::vector<std::size_t>{0, 3}));
  // Rows 3 and 6 give the thickness as "4" and " 4 ", so spaces around a number must not split a
  // group.
  EXPECT_EQ(groups[1].rows, (std::vector<std::size_t>{2, 5}));
  EXPECT_EQ(groups[2].rows, (std::vector<std::size_t>{4}));
  EXPECT_EQ(groups[0].title, "Лист 10 мм, Сталь Ст 3");
  EXPECT_EQ(groups[1].title, "Лист 4 мм, Сталь Ст 3");
  EXPECT_EQ(groups[2].title, "Лист 10 мм, Алюминий АД1");
  EXPECT_EQ(groups[0].thickness, 100);
  EXPECT_EQ(groups[1].thicknessText, "4");

  // Length in metres along, width in millimetres across, the count and the bill's row number.
  ASSERT_EQ(groups[0].parts.size(), 2u);
  EXPECT_EQ(groups[0].parts[0].length, 20'000);
  EXPECT_EQ(groups[0].parts[0].width, 10'000);
  EXPECT_EQ(groups[0].parts[0].count, 3);
  EXPECT_EQ(groups[0].parts[0].label, "стр. 1");
  EXPECT_EQ(groups[0].parts[1].label, "стр. 4");
  ASSERT_EQ(groups[1].parts.size(), 2u);
  // 0,75 m is 750 mm or 7 500 tenths, and 250,5 mm is 2 505, so neither needs rounding.
  EXPECT_EQ(groups[1].parts[1].length, 7'500);
  EXPECT_EQ(groups[1].parts[1].width, 2'505);
  for (const BillSheetGroup& group : groups) EXPECT_TRUE(group.leftOut.empty());
}

TEST(BillSheetGroups, RowsThatCannotBeCutAreListedWithTheReason) {
  struct Case {
    ItemInputs row;
    const char* says;
  };
  // The first length is 1234,56 mm, finer than the tenth of a millimetre a part can hold, and the
  // width of 100,25 mm fails likewise. The last case asks for no particular wording.
  const Case cases[] = {
      {Sheet("1,23456", "100", "5"), "четырёх знаков"},
      {Sheet("1", "100,25", "5"), "Ширина «100,25» мм"},
      {Sheet("1", "100", "5", "0"), "Количество"},
      {Sheet("1", "abc", "5"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    // The good row comes first so that the group exists; the bad one has the same material and
    // thickness and must land in that group's leftOut under its own index, 1.
    const std::vector<BillSheetGroup> groups =
        BillSheetGroups(BillOf({Sheet("1", "100", "5"), c.row}));
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].rows, std::vector<std::size_t>{0});
    ASSERT_EQ(groups[0].leftOut.size(), 1u);
    EXPECT_EQ(groups[0].leftOut[0].row, 1u);
    // Searching for an empty text succeeds in any string, so for "abc" this is the check that
    // demands a reason.
    EXPECT_FALSE(groups[0].leftOut[0].reason.empty());
    EXPECT_NE(groups[0].leftOut[0].reason.find(c.says), std::string::npos)
        << groups[0].leftOut[0].reason;
  }
}

TEST(BillSheetGroups, DifferentPricesAreNoted) {
  const std::vector<BillSheetGroup> groups = BillSheetGroups(BillOf({
      Sheet("1", "100", "5", "1", "Сталь Ст 3", 8'000'000),
      Sheet("2", "100", "5", "1", "Сталь Ст 3", 9'000'000),
  }));
  ASSERT_EQ(groups.size(), 1u);
  // The price used is that of the first row, 80 000 roubles per tonne, and the second row's does
  // not change it.
  EXPECT_EQ(groups[0].pricePerTonneKopecks, 8'000'000);
  EXPECT_NE(groups[0].priceNotice.find("строки 1"), std::string::npos) << groups[0].priceNotice;
}

TEST(BillSheetGroups, OnlySheetRowsCount) {
  EXPECT_FALSE(HasSheetRows(BillOf({})));
  EXPECT_FALSE(HasSheetRows(BillOf({Tube()})));
  // A row with an unreadable width still counts, so the answer does not depend on whether the row
  // can be cut.
  EXPECT_TRUE(HasSheetRows(BillOf({Tube(), Sheet("1", "abc", "5")})));
  EXPECT_TRUE(BillSheetGroups(BillOf({Tube()})).empty());
}

}  // namespace
