/*
 * Holds the reference tables to known contents: row counts, chosen rows, the script their letters
 * are written in, the order of the I-beam families and the density constants. Most tests read
 * cells through Cell and kTables, where index 0 is Mat, 1 Arm, 2 Shvel and 3 DvutavrS. Rows count
 * from 0, and many expectations are tied to row numbers, so inserting or reordering rows means
 * updating them here.
 */
#include "support/reference_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "reference_data/densities.h"
#include "reference_data/ibeam.h"
#include "reference_data/materials.h"
#include "reference_data/rebar_channel.h"

namespace {

using reference_tables::Cell;
using reference_tables::kTables;
using reference_tables::Table;

bool AllAscii(const std::string& text) {
  for (unsigned char c : text) {
    if (c >= 0x80) return false;
  }
  return true;
}

bool HasAsciiLetter(const std::string& text) {
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  }
  return false;
}

const std::string kSteel = "Сталь ";  // Cyrillic family word, as every steel row starts

}  // namespace

TEST(ReferenceTables, HaveTheirRowCountsAndEveryCellFilled) {
  // A dropped initializer would leave the last cells of the fixed-size array null.
  const std::pair<const Table*, int> expected[] = {
      {&kTables[0], 76}, {&kTables[1], 24}, {&kTables[2], 78}, {&kTables[3], 519}};
  // The arrays are flat, row after row: DvutavrS has 519 rows of 3 cells, 1557 in all. Size alone
  // says nothing about what the cells hold, hence the loop below.
  EXPECT_EQ(sizeof Mat / sizeof Mat[0], 76u * 2);
  EXPECT_EQ(sizeof Arm / sizeof Arm[0], 24u * 2);
  EXPECT_EQ(sizeof Shvel / sizeof Shvel[0], 78u * 2);
  EXPECT_EQ(sizeof DvutavrS / sizeof DvutavrS[0], 519u * 3);
  for (const auto& [table, rows] : expected) {
    SCOPED_TRACE(table->name);
    EXPECT_EQ(table->rows, rows);
    for (int i = 0; i < table->rows * table->columns; ++i) {
      // Checked apart from the empty string, because EXPECT_STRNE takes a null pointer and "" as
      // different and would let a null cell pass.
      ASSERT_NE(table->cells[i], nullptr) << "cell " << i;
      EXPECT_STRNE(table->cells[i], "") << "cell " << i;
    }
  }
}

// Independently chosen rows, among them the first and last of every table and of every I-beam
// family run, read off the catalogue lists.
TEST(ReferenceTables, SpotRowsHoldTheCatalogueValues) {
  struct Spot {
    const Table* table;
    int row;
    std::vector<std::string> cells;
  };
  const Table* mat = &kTables[0];
  const Table* arm = &kTables[1];
  const Table* shvel = &kTables[2];
  const Table* dv = &kTables[3];
  // Cells are compared byte for byte, so the space that ends "10Б1 " and the decimal comma in
  // "45,9" are part of the value.
  const Spot spots[] = {
      {mat, 0, {"Алюминий А5", "0,00271"}},
      {mat, 9, {"Алюминий Д16", "0,00218"}},
      {mat, 11, {"Бронза БрАЖМц10-3-1,5", "0,0078"}},
      {mat, 28, {"Сталь 06ХН28МДТ", "0,00796"}},
      {mat, 55, {"Сталь Ст 3", "0,0078"}},
      {mat, 64, {"Титан ВТ1-00", "0,004505"}},
      {mat, 75, {"Титан ПТ7М", "0,00449"}},
      {arm, 0, {"3", "7,07"}},
      {arm, 7, {"12", "113,1"}},
      {arm, 18, {"45", "1500"}},
      {arm, 23, {"80", "5027"}},
      {shvel, 0, {"10П", "1090"}},
      {shvel, 1, {"10У", "1090"}},
      {shvel, 2, {"10Э", "1079"}},
      {shvel, 3, {"12Л", "639"}},
      {shvel, 27, {"18Сб", "3404"}},
      {shvel, 40, {"22Э", "2636"}},
      {shvel, 67, {"40Э", "6111"}},
      {shvel, 68, {"5П", "616"}},
      {shvel, 71, {"6,5П", "751"}},
      {shvel, 74, {"8П", "898"}},
      {shvel, 75, {"8С", "1180"}},
      {shvel, 76, {"8У", "898"}},
      {shvel, 77, {"8Э", "882"}},
      {dv, 0, {"10", "1200", "0"}},
      {dv, 1, {"10Б1 ", "1032", "0"}},
      {dv, 65, {"36ДБ1 ", "6260", "0"}},
      {dv, 119, {"100Б4 ", "40060", "0"}},
      {dv, 120, {"430001", "45,9", "1"}},
      {dv, 200, {"430117", "1279,7", "1"}},
      {dv, 248, {"433052", "927,7", "1"}},
      {dv, 249, {"430170", "77,8", "2"}},
      {dv, 400, {"430324", "1311,8", "2"}},
      {dv, 518, {"430708", "397,7", "2"}},
  };
  for (const Spot& spot : spots) {
    SCOPED_TRACE(std::string(spot.table->name) + " row " + std::to_string(spot.row));
    // Stops the test before the loop below could index past the end of spot.cells.
    ASSERT_EQ(static_cast<int>(spot.cells.size()), spot.table->columns);
    for (int column = 0; column < spot.table->columns; ++column) {
      EXPECT_EQ(Cell(*spot.table, spot.row, column), spot.cells[column]) << "column " << column;
    }
  }
}

// Latin X and Cyrillic Х look the same but differ in bytes, so a grade typed in the wrong script
// reads correctly and still fails to match. Both directions are checked: the listed rows must be
// Latin, and the others must have no Latin letter.
TEST(Materials, LatinGradesAreLatinAndTheRestCyrillic) {
  // These grades are written with Latin letters; every other name has none.
  const std::pair<int, std::string> latinGrades[] = {
      {29, "08X17T"},    {30, "08X18H10"},   {33, "10X17H13M2T"}, {47, "AISI 304"},
      {48, "AISI 316L"}, {49, "AISI 316Ti"}, {50, "AISI 321"},    {51, "AISI 409"},
      {52, "AISI 430"},  {53, "AISI 904L"},
  };
  std::set<int> latinRows;
  for (const auto& [row, grade] : latinGrades) {
    SCOPED_TRACE("Mat row " + std::to_string(row));
    latinRows.insert(row);
    const std::string name = Cell(kTables[0], row, 0);
    ASSERT_EQ(name.compare(0, kSteel.size(), kSteel), 0) << name;
    // The family word is Cyrillic and would fail AllAscii, so only the grade after it is tested.
    // size() counts bytes, which is what substr needs here.
    const std::string tail = name.substr(kSteel.size());
    EXPECT_TRUE(AllAscii(tail)) << name;
    EXPECT_EQ(tail, grade);
  }
  for (int row = 0; row < MatRows; ++row) {
    if (latinRows.count(row)) continue;
    EXPECT_FALSE(HasAsciiLetter(Cell(kTables[0], row, 0))) << "Mat row " << row;
  }
  // The same letters in a Cyrillic grade: Х (U+0425), Н (U+041D), Т (U+0422).
  EXPECT_EQ(Cell(kTables[0], 35, 0), kSteel + "12\u042518\u041D10\u0422");
}

TEST(IBeams, FamilyCodesRunContiguously) {
  EXPECT_EQ(SteelRunStart, 0);
  EXPECT_EQ(EqualFlangeRunStart, 120);
  EXPECT_EQ(UnequalFlangeRunStart, 249);
  for (int row = 0; row < DvutavrSRows; ++row) {
    // The families take rows 0 to 119, 120 to 248 and 249 to 518. The run starts above are the
    // first row of each, so they must change together with the table.
    const char* expected = row < 120 ? "0" : row < 249 ? "1" : "2";
    EXPECT_EQ(Cell(kTables[3], row, 2), expected) << "row " << row;
  }
}

TEST(IBeams, SteelGradesKeepTrailingSpacesAndTheLatinK) {
  const Table& dv = kTables[3];
  int trailingSpace = 0;
  for (int row = 0; row < DvutavrSRows; ++row) {
    const std::string grade = Cell(dv, row, 0);
    // back() needs a non-empty string; the row-count test checks that no cell is empty.
    if (grade.back() == ' ') {
      ++trailingSpace;
      EXPECT_LT(row, 120) << "only steel grades end in a space";
    }
    // Rows 32 to 34 must have a Latin letter and the other rows none, so a K in the wrong script
    // fails in either direction.
    const bool latinK = row >= 32 && row <= 34;
    EXPECT_EQ(HasAsciiLetter(grade), latinK) << "row " << row << " \"" << grade << "\"";
  }
  // The exact count notices a space trimmed or added in any steel grade, including those no test
  // names.
  EXPECT_EQ(trailingSpace, 41);

  const std::pair<int, std::string> latin[] = {{32, "26K1"}, {33, "26K2"}, {34, "26K3 "}};
  for (const auto& [row, grade] : latin) {
    EXPECT_EQ(Cell(dv, row, 0), grade);
    EXPECT_TRUE(AllAscii(Cell(dv, row, 0))) << "row " << row;
  }
  EXPECT_EQ(Cell(dv, 18, 0), "20\u041A1");  // Cyrillic К elsewhere
}

TEST(IBeams, RepeatedNumbersAreSeparateRowsWithTheirOwnAreas) {
  struct Repeat {
    std::string grade;
    std::vector<std::pair<int, std::string>> rows;  // (row, area), in row order
  };
  const Repeat repeats[] = {
      {"430058", {{159, "813,7"}, {160, "1782,7"}}},
      {"430062", {{163, "871,5"}, {164, "1381,5"}}},
      {"430063", {{165, "350,9"}, {166, "1911,5"}}},
      // In both light-alloy families, once in each.
      {"430181", {{239, "2157,7"}, {260, "131,1"}}},
  };
  const Table& dv = kTables[3];
  std::set<std::string> repeated;
  for (const Repeat& repeat : repeats) {
    SCOPED_TRACE(repeat.grade);
    repeated.insert(repeat.grade);
    std::vector<std::pair<int, std::string>> found;
    // The scan covers the whole table, so a third row with the same number fails the comparison as
    // surely as a missing one.
    for (int row = 0; row < DvutavrSRows; ++row) {
      if (Cell(dv, row, 0) == repeat.grade) found.emplace_back(row, Cell(dv, row, 1));
    }
    EXPECT_EQ(found, repeat.rows);
  }
  // No other grade repeats within its family.
  std::set<std::pair<std::string, std::string>> seen;
  // The key is family and grade together. "430181" in rows 239 and 260 is therefore fresh both
  // times, while "430058" in row 160 is not, as row 159 has the same family.
  for (int row = 0; row < DvutavrSRows; ++row) {
    const std::string grade = Cell(dv, row, 0);
    const bool fresh = seen.emplace(Cell(dv, row, 2), grade).second;
    // Grades listed above are left out, since their exact rows have been compared already.
    if (!repeated.count(grade)) {
      EXPECT_TRUE(fresh) << "row " << row << " \"" << grade << "\"";
    }
  }
}

TEST(Densities, AreTheNearestDoubles) {
  // The type is pinned as well as the value: a float constant would be widened before the
  // comparison and differ from the double literal.
  static_assert(std::is_same_v<decltype(Ves), const double>);
  static_assert(std::is_same_v<decltype(VesAl), const double>);
  static_assert(std::is_same_v<decltype(VesMg), const double>);
  EXPECT_EQ(Ves, 0.00785);
  EXPECT_EQ(VesAl, 0.00285);
  EXPECT_EQ(VesMg, 0.0018);
}
