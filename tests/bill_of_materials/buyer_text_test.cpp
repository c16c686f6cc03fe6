// What a buyer reads in the bill: trade names, sizes by caption, money, VAT, and the inputs
// people send (Russian Excel's CSV, sizes typed in several ways, stray spaces, formulas).

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bill_of_materials/bill.h"
#include "bill_of_materials/csv_format.h"
#include "bill_of_materials/sheet.h"
#include "bill_of_materials/sizes_text.h"
#include "bill_of_materials/trade_name.h"
#include "bill_of_materials/vat.h"
#include "foundation/decimal_text.h"

namespace {

using F = FieldId;

// One row as a user enters it, with the three texts expected for it. The inputs are filled in the
// order page, profile, family, mode, sizes, count, price; the closing {} stands for no price.
struct NamedRow {
  ItemInputs inputs;
  const char* name;
  // Empty in the sphere, cone and pyramid rows, which have no length to show.
  const char* length;
  // Used in both directions: as the text that must be written and as input that must read back.
  const char* sizes;
};

// Other tests take rows by index: 0 is the tube given by both diameters and 5 is the rebar, so a
// new row belongs at the end. Several names show a figure nobody typed: inner diameter 13 with
// wall 2 gives 13 + 2 × 2 = 17, and radius 6,5 gives 13. The I-beam profile has a trailing space
// in the inputs, which its name must drop.
const NamedRow kNamedRows[] = {
    {{PageId::RoundTube,
      "Сталь Ст 3",
      "",
      0,
      {{F::l, "2,5"}, {F::d1, "13"}, {F::d2, "17"}},
      "1",
      {}},
     "Труба 17×2, Сталь Ст 3",
     "L = 2,5 м",
     "Длина 2,5 м; Внутренний диаметр 13 мм; Внешний диаметр 17 мм"},
    {{PageId::RoundTube, "Сталь Ст 3", "", 1, {{F::l, "1"}, {F::d1, "13"}, {F::h, "2"}}, "1", {}},
     "Труба 17×2, Сталь Ст 3",
     "L = 1 м",
     "Длина 1 м; Внутренний диаметр 13 мм; Толщина стенки 2 мм"},
    {{PageId::RectangularTube,
      "Сталь Ст 3",
      "",
      0,
      {{F::lprof, "6"}, {F::aprof, "80"}, {F::bprof, "80"}, {F::hprof, "4"}},
      "1",
      {}},
     "Труба профильная 80×80×4, Сталь Ст 3",
     "L = 6 м",
     "Длина 6 м; Ширина 80 мм; Высота 80 мм; Толщина стенки 4 мм"},
    {{PageId::RoundBar, "Сталь Ст 3", "", 1, {{F::ls, "1"}, {F::rs, "6,5"}}, "1", {}},
     "Круг 13, Сталь Ст 3",
     "L = 1 м",
     "Длина 1 м; Радиус 6,5 мм"},
    {{PageId::Strip, "Сталь Ст 3", "", 0, {{F::ll, "1"}, {F::al, "40"}, {F::bl, "4"}}, "1", {}},
     "Лист 4×40, Сталь Ст 3",
     "L = 1 м",
     "Длина 1 м; Ширина 40 мм; Высота 4 мм"},
    {{PageId::Rebar, "12", "", 0, {{F::la, "11,7"}}, "1", {}},
     "Арматура 12",
     "L = 11,7 м",
     "Длина 11,7 м"},
    {{PageId::Angle,
      "Сталь Ст 3",
      "",
      0,
      {{F::lgp, "6"}, {F::agp, "25"}, {F::bgp, "16"}, {F::hgp, "3"}},
      "1",
      {}},
     "Уголок 25×16×3, Сталь Ст 3",
     "L = 6 м",
     "Длина 6 м; Ширина 25 мм; Высота 16 мм; Толщина полки 3 мм"},
    {{PageId::HexagonBar, "Сталь Ст 3", "", 0, {{F::l6, "1"}, {F::d6, "15"}}, "1", {}},
     "Шестигранник 15, Сталь Ст 3",
     "L = 1 м",
     "Длина 1 м; Размер 15 мм"},
    {{PageId::Channel, "10П", "", 0, {{F::lshvel, "12"}}, "1", {}},
     "Швеллер 10П",
     "L = 12 м",
     "Длина 12 м"},
    {{PageId::IBeam, "20Б1 ", "Стальной горячекатаный", 0, {{F::ldv, "12"}}, "1", {}},
     "Двутавр 20Б1",
     "L = 12 м",
     "Длина 12 м"},
    {{PageId::Sphere, "Сталь Ст 3", "", 0, {{F::dsh, "13"}}, "1", {}},
     "Шар 13, Сталь Ст 3",
     "",
     "Диаметр 13 мм"},
    {{PageId::Cone, "Сталь Ст 3", "", 1, {{F::hk, "100"}, {F::rk, "6,5"}}, "1", {}},
     "Конус Ø13, H 100, Сталь Ст 3",
     "",
     "Высота 100 мм; Радиус основания 6,5 мм"},
    {{PageId::Pyramid, "Сталь Ст 3", "", 0, {{F::hp, "100"}, {F::np, "4"}, {F::ap, "6"}}, "1", {}},
     "Пирамида, сторон 4, основание 6, H 100, Сталь Ст 3",
     "",
     "Высота 100 мм; Количество сторон основания 4; Длина основания 6 мм"},
};

TEST(BuyerText, EveryPageHasATradeNameALengthAndSizesByCaption) {
  for (const NamedRow& row : kNamedRows) {
    SCOPED_TRACE(row.name);
    const ItemResult result = ComputeItem(row.inputs);
    EXPECT_TRUE(result.Ok()) << result.error;
    // The name has its own order of dimensions: for the strip al = 40 and bl = 4 make «4×40»,
    // while the captioned sizes keep the order of entry.
    EXPECT_EQ(RowName(row.inputs, result), row.name);
    EXPECT_EQ(LengthText(row.inputs), row.length);
    EXPECT_EQ(CaptionedSizesText(row.inputs), row.sizes);
    // The captioned text reads back to the same sizes.
    const auto read = ReadSizes(PageOf(row.inputs.page), row.sizes);
    ASSERT_TRUE(read.Ok()) << read.Error();
    // The comparison covers order and spelling: «Длина 2,5 м» must come back as the text 2,5, with
    // its decimal comma and without the unit.
    EXPECT_EQ(*read, row.inputs.sizes);
  }
}

// Each spelling must give the same three entries, whether a size is named by its short key or by
// its caption, and with or without a unit. A comma is both separator and decimal mark, so
// «l=2,5,d1=13» has to split at the second comma alone.
TEST(BuyerText, SizesAreReadAsPeopleWriteThem) {
  const PageInfo& tube = PageOf(PageId::RoundTube);
  const std::vector<SizeEntry> expected = {{F::l, "2,5"}, {F::d1, "13"}, {F::d2, "17"}};
  for (const char* text : {
           "l=2,5, d1=13, d2=17",  // as files were written before
           "l=2,5; d1=13; d2=17",  // semicolons
           "l=2,5;d1=13;d2=17",    // without spaces
           "l=2,5,d1=13,d2=17",    // commas without spaces, decimal comma kept
           "l = 2,5 , d1 = 13 , d2 = 17",
           "Длина 2,5 м; Внутренний диаметр 13 мм; Внешний диаметр 17 мм",
           "Длина, м=2,5; Внутренний диаметр, мм=13; Внешний диаметр, мм=17",
           "Длина: 2,5м, Внутренний диаметр: 13мм, Внешний диаметр: 17 мм",
           "Длина 2,5; Внешний диаметр 17; Внутренний диаметр 13;",
       }) {
    SCOPED_TRACE(text);
    const auto read = ReadSizes(tube, text);
    ASSERT_TRUE(read.Ok()) << read.Error();
    std::vector<SizeEntry> sorted = *read;
    // The last spelling names the outer diameter before the inner one, so entries are compared
    // regardless of order.
    std::sort(sorted.begin(), sorted.end());
    std::vector<SizeEntry> want = expected;
    // The expected list is sorted by the same comparison, so the test does not depend on the order
    // in which FieldId declares its values.
    std::sort(want.begin(), want.end());
    EXPECT_EQ(sorted, want);
  }
  // Refused in turn: bare numbers that name no size, a caption the tube page does not have, and an
  // unknown key.
  for (const char* text : {"2,5; 13; 17", "Вес 5 кг", "q=1"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ReadSizes(tube, text).Ok());
  }
}

// Values that contain the format's own separators, units and escape character must come back
// unchanged. Without escaping, «1; Длина 2» would read as a second length, «5 мм» would lose its
// unit, and the empty value would drop its entry.
TEST(BuyerText, OddValuesSurviveTheCaptionedForm) {
  ItemInputs odd = kNamedRows[0].inputs;
  for (const char* value : {"1; Длина 2", "=5", " 1,", "5 мм", "a\\b", ":", "1,d1=3", ""}) {
    SCOPED_TRACE(value);
    // The inner diameter is the middle entry, so a value that spills over would damage a neighbour
    // and show in the comparison of the whole list.
    odd.sizes[1].second = value;
    const auto read = ReadSizes(PageOf(odd.page), CaptionedSizesText(odd));
    ASSERT_TRUE(read.Ok()) << read.Error();
    EXPECT_EQ(*read, odd.sizes);
  }
}

TEST(BuyerText, MoneyInDigitGroups) {
  const struct {
    std::int64_t kopecks;
    const char* text;
  } cases[] = {
      {0, "0,00"},
      {99'999, "999,99"},
      {100'000, "1\u00A0000,00"},
      {106'471'446'640, "1\u00A0064\u00A0714\u00A0466,40"},
      {-123'456'789, "-1\u00A0234\u00A0567,89"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GroupedMoneyText(c.kopecks), c.text);
    // A negative amount is checked in the written form alone, since a price below zero is not
    // accepted when a bill is read.
    if (c.kopecks >= 0) {
      EXPECT_EQ(ParsePrice(c.text), c.kopecks);
    }
  }
}

// Tax inside the sum is sum × p / (100 + p) and leaves the payable amount equal to the sum; tax on
// top is sum × p / 100 and is added to it. For 12'495 at 20 % inside that is 2082,5, which rounds
// to 2'083.
TEST(BuyerText, VatWithinOrOnTopRoundedHalfUp) {
  const struct {
    std::int64_t sum;
    VatSettings vat;
    std::int64_t tax;
    std::int64_t payable;
  } cases[] = {
      {12'000, {20, true}, 2'000, 12'000},   // 120,00 with 20 % inside: 20,00
      {12'000, {20, false}, 2'400, 14'400},  // on top
      {12'495, {20, true}, 2'083, 12'495},   // 20,825 → 20,83
      {1, {20, true}, 0, 1},                 // a sixth of a kopeck
      {3, {20, true}, 1, 3},                 // a half kopeck goes up
      {12'345, {0, true}, 0, 12'345},        // no tax at all
      {12'345, {0, false}, 0, 12'345},
      {100, {10, false}, 10, 110},
  };
  for (const auto& c : cases) {
    const auto vat = ComputeVat(c.sum, c.vat);
    // A refused computation gives an empty result, which must not be dereferenced below.
    ASSERT_TRUE(vat);
    EXPECT_EQ(vat->vat, c.tax) << c.sum << " " << c.vat.percent;
    EXPECT_EQ(vat->payable, c.payable) << c.sum;
  }
  // With 20 % on top of the largest 64-bit sum the payable amount cannot be held, so there is no
  // result instead of a wrapped number.
  EXPECT_FALSE(ComputeVat(INT64_MAX, {20, false}));
  // A rate of 100 % is refused as a rate: the amounts here would fit easily.
  EXPECT_FALSE(ComputeVat(100, {100, false}));
  EXPECT_EQ(VatCaption({20, true}), "в т. ч. НДС 20 %");
  EXPECT_EQ(VatCaption({10, false}), "НДС 10 %");
}

// Binary mode keeps the bytes and line ends as they are on disk. A file that cannot be opened
// yields an empty string and no error, so the caller has to check for that.
std::string Fixture(const char* name) {
  std::ifstream in(std::string(BILL_FIXTURES) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(BuyerText, CsvFromRussianExcelIsRead) {
  const std::string bytes = Fixture("russian-excel-1251.csv");
  ASSERT_FALSE(bytes.empty());
  // Guards the fixture itself: saved again with a UTF-8 mark, it would no longer exercise the
  // Windows-1251 path.
  ASSERT_EQ(bytes.find("\xEF\xBB\xBF"), std::string::npos);  // Windows-1251, no mark
  const Expected<CsvImport> read = ReadBillCsv(bytes);
  ASSERT_TRUE(read.Ok()) << read.Error();
  EXPECT_EQ(read->rowErrors, std::vector<std::string>{});
  ASSERT_EQ(read->items.size(), 5u);
  // The reader returns inputs only; building a bill from them computes the results checked below.
  const BillOfMaterials bill(read->items, {});
  for (const BillItem& item : bill.Items()) EXPECT_TRUE(item.result.Ok()) << item.result.error;
  EXPECT_EQ(bill.Items()[0].inputs.profile, "Сталь Ст 3");  // the trailing space is not the grade
  // 85 000,50 roubles a tonne, in kopecks.
  EXPECT_EQ(bill.Items()[0].inputs.pricePerTonneKopecks, 8'500'050);
  EXPECT_EQ(*bill.Items()[0].inputs.Size(F::l), "2,5");
  EXPECT_EQ(bill.Items()[1].inputs.profile, "Сталь Ст 3");
  EXPECT_EQ(RowName(bill.Items()[1].inputs, bill.Items()[1].result), "Лист 4×20, Сталь Ст 3");
  EXPECT_EQ(*bill.Items()[2].inputs.Size(F::hgp), "3");
  EXPECT_EQ(*bill.Items()[3].inputs.Size(F::la), "11,7");
  EXPECT_EQ(RowName(bill.Items()[4].inputs, bill.Items()[4].result), "Двутавр 20Б1");

  // The same file as UTF-8 without the mark reads the same.
  const Expected<CsvImport> utf8 = ReadBillCsv(WriteSheetCsv(BillSheet(bill)).substr(3));
  // substr(3) cuts off the three bytes EF BB BF, so the encoding has to be recognised from the
  // text alone.
  ASSERT_TRUE(utf8.Ok()) << utf8.Error();
  EXPECT_EQ(utf8->items, read->items);
}

TEST(BuyerText, BytesThatAreNoTextAreRefused) {
  // The array holds zero bytes, so the string is built with an explicit length; from a plain
  // pointer it would end at the first zero. The length is sizeof minus one to leave out the
  // literal's terminator.
  static const char kZipStart[] = "PK\x03\x04\x14\x00\x06\x00";
  // 0x98 is the one byte Windows-1251 leaves unassigned. The text is no UTF-8 either, because 0xD1
  // must be followed by a continuation byte and 0xF2 is none.
  static const char kCp1251WithHole[] = "\xD1\xF2\xF0\xE0\xED\xE8\xF6\xE0;\x98";
  for (const std::string& bytes : {std::string(kZipStart, sizeof kZipStart - 1),
                                   std::string(kCp1251WithHole, sizeof kCp1251WithHole - 1)}) {
    const Expected<CsvImport> read = ReadBillCsv(bytes);
    ASSERT_FALSE(read.Ok());
    EXPECT_NE(read.Error().find("не в кодировке UTF-8 и не в Windows-1251"), std::string::npos)
        << read.Error();
  }
}

// A cell that starts with =, +, - or @ would be taken for a formula by a spreadsheet, so it is
// written with a leading apostrophe that the reader removes. A value that already starts with an
// apostrophe gets a second one: «'=x» is written as «''=x», and removing one restores it.
TEST(BuyerText, FormulasAreWrittenAsTextAndReadBack) {
  BillOfMaterials bill;
  ItemInputs row = kNamedRows[5].inputs;  // rebar
  // Most of these counts are not numbers, so their rows hold errors, yet the typed text must still
  // be kept.
  for (const char* count : {"=1+1", "+7", "-", "@SUM(A1)", "'=x", "5"}) {
    row.count = count;
    bill.Add(row);
  }
  const std::string csv = WriteBillCsv(bill);
  // The semicolons on both sides pin the whole cell, so a missing or doubled apostrophe is
  // noticed.
  for (const char* written : {";'=1+1;", ";'+7;", ";'-;", ";'@SUM(A1);", ";''=x;", ";5;"}) {
    EXPECT_NE(csv.find(written), std::string::npos) << written;
  }
  const Expected<CsvImport> read = ReadBillCsv(csv);
  ASSERT_TRUE(read.Ok()) << read.Error();
  ASSERT_EQ(read->items.size(), bill.Size());
  for (std::size_t i = 0; i < bill.Size(); ++i)
    EXPECT_EQ(read->items[i].count, bill.Items()[i].inputs.count);
}

// Lines that could not be read are passed to EmitBillSheet beside the bill and must enter its
// error total.
TEST(BuyerText, UnreadLinesCountAmongTheErrorRows) {
  BillOfMaterials bill;
  bill.Add(kNamedRows[0].inputs);
  // The row needs a cell for every column, because cells are addressed by column index.
  SheetRow unread{SheetRowKind::Item, std::vector<SheetCell>(kColumnTotal)};
  unread.cells[kColumnError].text = "Строка 3: неизвестная страница «Нет»";
  std::vector<SheetRow> rows;
  EmitBillSheet(bill, [&rows](const SheetRow& r) { rows.push_back(r); }, {unread, unread});
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.back().cells[kColumnNumber].text, "Итого строк с ошибкой");
  // Both units come from the two unread lines; the bill's own tube computes without an error.
  EXPECT_EQ(rows.back().cells[kColumnCount].units, 2);
}

TEST(BuyerText, RowsWithoutAPriceSaySo) {
  BillOfMaterials bill;
  bill.Add(kNamedRows[0].inputs);
  const std::vector<SheetRow> rows = BillSheet(bill);
  // Row 0 is the header, so the first item is row 1.
  EXPECT_EQ(rows[1].cells[kColumnCost].text, kNoPriceText);
  bool counted = false;
  for (const SheetRow& row : rows) {
    // The size is tested before any cell is indexed, so a shorter row is passed over. rfind with
    // position 0 is a test for a prefix.
    counted = counted || (row.cells.size() > kColumnCount &&
                          row.cells[kColumnNumber].text.rfind("Строк без цены", 0) == 0 &&
                          row.cells[kColumnCount].units == 1);
  }
  EXPECT_TRUE(counted);
}

}  // namespace
