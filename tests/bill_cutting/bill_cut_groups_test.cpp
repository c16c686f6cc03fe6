/*
 * Builds small bills from row makers, splits them with BillCutGroups and checks which rows share a
 * group, which pieces they give, why a row is left out and which price the group takes. The makers
 * pass sizes and counts on as typed text, so parsing them is part of what is tested. Rows go in
 * through BillOfMaterials::Add, so whatever the bill does to a new row, such as filling in a
 * price, has happened before grouping.
 */
#include "bill_cutting/bill_cut_groups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The length is in metres with a decimal comma, and the inner diameter is fixed at 10 mm. Two such
// tubes therefore differ in cross-section only through the outer diameter or the material.
ItemInputs Tube(std::string length, std::string count, std::string outer = "20",
                std::string material = "Сталь Ст 3") {
  return {PageId::RoundTube,
          std::move(material),
          "",
          0,
          {{FieldId::l, std::move(length)}, {FieldId::d1, "10"}, {FieldId::d2, std::move(outer)}},
          std::move(count),
          {}};
}

// The mode decides which field holds the size: the diameter in mode 0, otherwise the radius.
// Bar(0, "13") and Bar(1, "6,5") describe the same bar in two ways.
ItemInputs Bar(int mode, std::string size, std::string length = "2") {
  const FieldId sizeField = mode == 0 ? FieldId::ds : FieldId::rs;
  return {PageId::RoundBar,
          "Сталь Ст 3",
          "",
          mode,
          {{FieldId::ls, std::move(length)}, {sizeField, std::move(size)}},
          "1",
          {}};
}

// One index picks both the family name and the profile list, so the profile belongs to the family
// named beside it.
ItemInputs IBeam(int family, std::string length) {
  return {PageId::IBeam,
          ProfileItems(PageId::IBeam, family)[0],
          IBeamFamilies()[family],
          0,
          {{FieldId::ldv, std::move(length)}},
          "1",
          {}};
}

ItemInputs Sphere() {
  return {PageId::Sphere, "Сталь Ст 3", "", 0, {{FieldId::dsh, "10"}}, "1", {}};
}

BillOfMaterials BillOf(const std::vector<ItemInputs>& rows) {
  BillOfMaterials bill;
  for (const ItemInputs& row : rows) bill.Add(row);
  return bill;
}

// Left-out rows are appended after the used ones, so a row that was unexpectedly refused still
// shows up in its group. In a group with both kinds the list need not be in bill order.
std::vector<std::vector<std::size_t>> RowsOfGroups(const BillOfMaterials& bill) {
  std::vector<std::vector<std::size_t>> rows;
  for (const BillCutGroup& group : BillCutGroups(bill)) {
    std::vector<std::size_t> all = group.rows;
    for (const LeftOutRow& left : group.leftOut) all.push_back(left.row);
    rows.push_back(all);
  }
  return rows;
}

TEST(BillCutGroups, GroupsByPageProfileModeAndCrossSection) {
  struct Case {
    const char* what;
    std::vector<ItemInputs> rows;
    std::vector<std::vector<std::size_t>> groups;
  };
  // The numbers are positions in the bill, not among the rows that can be cut: a tube between two
  // spheres is {1}. Groups follow the order of their first rows. Sizes are compared as typed, so
  // "20" and "20,0" part, and so do a diameter of 13 and a radius of 6,5.
  const Case cases[] = {
      {"same tube, two lengths", {Tube("1,45", "3"), Tube("2", "1")}, {{0, 1}}},
      {"another outer diameter",
       {Tube("1", "1"), Tube("1", "1", "21"), Tube("2", "1")},
       {{0, 2}, {1}}},
      {"another material", {Tube("1", "1"), Tube("1", "1", "20", "Алюминий АД")}, {{0}, {1}}},
      {"size typed differently", {Tube("1", "1", "20"), Tube("1", "1", "20,0")}, {{0}, {1}}},
      {"diameter and radius modes",
       {Bar(0, "13"), Bar(1, "6,5"), Bar(0, "13", "3")},
       {{0, 2}, {1}}},
      {"I-beam families", {IBeam(0, "1"), IBeam(1, "1"), IBeam(0, "2")}, {{0, 2}, {1}}},
      {"sphere is not cut", {Sphere(), Tube("1", "1"), Sphere()}, {{1}}},
      {"no linear rows", {Sphere()}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(RowsOfGroups(BillOf(c.rows)), c.groups);
  }
}

TEST(BillCutGroups, PiecesAreTheRowsLengthsAndCounts) {
  // Lengths turn from metres into tenths of a millimetre: 1,45 m is 1450 mm, or 14 500, and 0,0366
  // m is 36,6 mm, or 366. The sphere takes the first row, so the tubes have indexes 1 and 2 but
  // labels 2 and 3, counted from one.
  const auto groups = BillCutGroups(BillOf({Sphere(), Tube("1,45", "37"), Tube("0,0366", "2")}));
  ASSERT_EQ(groups.size(), 1u);
  const BillCutGroup& group = groups[0];
  ASSERT_EQ(group.pieces.size(), 2u);
  EXPECT_EQ(group.pieces[0].length, 14'500);
  EXPECT_EQ(group.pieces[0].count, 37);
  EXPECT_EQ(group.pieces[0].label, "стр. 2");
  EXPECT_EQ(group.pieces[1].length, 366);
  EXPECT_EQ(group.pieces[1].count, 2);
  EXPECT_EQ(group.pieces[1].label, "стр. 3");
  EXPECT_EQ(group.title, "Труба, Сталь Ст 3; Внутренний диаметр 10 мм; Внешний диаметр 20 мм");
  EXPECT_TRUE(group.leftOut.empty());
}

TEST(BillCutGroups, UnusableRowsAreLeftOutWithTheirReason) {
  struct Case {
    ItemInputs row;
    const char* reason;
  };
  // A length must come to whole tenths of a millimetre, and 1,23456 m is 1234,56 mm. The text
  // "1e0" equals 1 but is refused for its notation.
  const Case cases[] = {
      {Tube("abc", "1"), "abc"},  // the page's own error box names the text
      {Tube("1,23456", "1"), "десятой доле"},
      {Tube("1e0", "1"), "без знака и порядка"},
      {Tube("1", "2,5"), "Количество «2,5» должно быть целым"},
      {Tube("1", "0"), "«0» — должно быть больше нуля"},  // the bill refuses the row itself
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    // The sound tube comes first and has the same cross-section, so the bad row joins its group as
    // left out.
    const auto groups = BillCutGroups(BillOf({Tube("2", "1"), c.row}));
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].rows, std::vector<std::size_t>{0});
    ASSERT_EQ(groups[0].leftOut.size(), 1u);
    EXPECT_EQ(groups[0].leftOut[0].row, 1u);
    EXPECT_FALSE(groups[0].leftOut[0].reason.empty());
    EXPECT_NE(groups[0].leftOut[0].reason.find(c.reason), std::string::npos)
        << groups[0].leftOut[0].reason;
  }
}

TEST(BillCutGroups, TakesTheFirstPriceAndSaysWhenPricesDiffer) {
  struct Case {
    // Kopecks per tonne, one entry for each row of the bill: 8 500 000 is 85 000,00 руб/т.
    std::vector<std::optional<std::int64_t>> prices;
    std::optional<std::int64_t> taken;
    const char* notice;
  };
  const Case cases[] = {
      {{std::nullopt, std::nullopt}, std::nullopt, ""},
      {{8'500'000, std::nullopt}, 8'500'000, ""},  // the bill carries the price to the next row
      {{8'500'000, 8'500'000}, 8'500'000, ""},
      {{8'500'000, 9'000'000},
       8'500'000,
       "У строк группы разные цены; взята цена строки 1: 85\u00A0000,00 руб/т"},
  };
  for (const Case& c : cases) {
    std::vector<ItemInputs> rows;
    for (const auto& price : c.prices) {
      rows.push_back(Tube("1", "1"));
      rows.back().pricePerTonneKopecks = price;
    }
    const auto groups = BillCutGroups(BillOf(rows));
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].pricePerTonneKopecks, c.taken);
    EXPECT_EQ(groups[0].priceNotice, c.notice);
  }
}

}  // namespace
