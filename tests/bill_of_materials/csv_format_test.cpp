/*
 * Checks that a bill survives being written as CSV and read back, and that files typed by hand are
 * read or refused with exact messages. The reader answers on several levels: an error for the
 * whole file, a list of bad lines beside the good items, warnings about columns, and the terms of
 * tax and parties. Computed columns are output only; results are worked out again from the inputs.
 * The same bill is also checked as sheet rows, where numbers are kept as scaled integers beside
 * their text.
 */
#include "bill_of_materials/csv_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bill_of_materials/sheet.h"
#include "started_page.h"

namespace {

// Strips the computed results, as the reader returns inputs only and a bill can be compared with
// it no other way.
std::vector<ItemInputs> InputsOf(const BillOfMaterials& bill) {
  std::vector<ItemInputs> inputs;
  for (const BillItem& item : bill.Items()) inputs.push_back(item.inputs);
  return inputs;
}

// The exact captions and their order. The price caption names the tax as included because a new
// bill starts that way.
const char* const kHeader =
    "№;Наименование;Длина;Страница;Материал или профиль;Семейство;Способ;Размеры;Количество, шт;"
    "Объем, см³;Масса, кг;Масса 1 м, кг;Метров в тонне;Цена за тонну с НДС, руб;Стоимость, руб;"
    "Ошибка";

TEST(BillCsv, RoundTripWithQuotedFieldsAndByteOrderMark) {
  BillOfMaterials bill;
  std::int64_t price = 8'500'000;
  for (const PageDrive& drive : PageCases()) {
    ItemInputs inputs = InputsOf(drive);
    // Each row gets its own price with odd kopecks, the first 85 100,01 roubles, so a price read
    // into the wrong row or cut to whole roubles shows up.
    inputs.pricePerTonneKopecks = price += 10'001;
    bill.Add(inputs);
  }
  ItemInputs odd = InputsOf(PageCases()[0]);
  // Puts the cell separator, a quote, a line break, something like another size and the escape
  // character into one value, so both layers of quoting are needed to bring it back.
  odd.sizes[0].second = "1;2\"3\r\n4, d1=5\\";
  odd.sizes[1].second = " 1,";
  odd.profile = " Сталь \"Ст 3\" ";
  odd.profileRow = -1;  // named by its text, as an edited row is
  // An empty count makes the row an error, yet it has to be written and read like the others.
  odd.count = "";
  bill.Add(odd);

  const std::string csv = WriteBillCsv(bill);
  // rfind with position 0 matches at the very start, so nothing may precede the mark and the
  // header.
  EXPECT_EQ(csv.rfind("\xEF\xBB\xBF" + std::string(kHeader) + "\r\n", 0), 0u);
  // Quoted for the ";", the quote and the line break; inside, the sizes' own escapes.
  EXPECT_NE(csv.find("\"Длина 1\\;2\"\"3\r\n4\\, d1=5\\\\ м; Внутренний диаметр \\ 1\\, мм; "
                     "Внешний диаметр 20 мм\""),
            std::string::npos)
      << csv;
  // An empty line separates the items from the totals.
  EXPECT_NE(csv.find("\r\n\r\nИтого, кг;"), std::string::npos);
  // No bare line feed may occur, not even inside the quoted value, which has its own CR LF. The
  // index i − 1 is valid because the text begins with the mark.
  for (std::size_t i = csv.find('\n'); i != std::string::npos; i = csv.find('\n', i + 1)) {
    ASSERT_EQ(csv[i - 1], '\r');
  }

  const Expected<CsvImport> read = ReadBillCsv(csv);
  // Compared as text, so a failure prints the message; an empty one means the file was read.
  EXPECT_EQ(read.Error(), "");
  EXPECT_EQ(read->rowErrors, std::vector<std::string>{});
  // Equality of the whole list also proves that no line of totals was taken for an item.
  EXPECT_EQ(read->items, InputsOf(bill));
}

// Mode 1 gives the inner diameter and the wall, so the 17 in the name is computed. The sizes cell
// is quoted because its parts are separated by the same semicolon as the cells.
TEST(BillCsv, ItemRowShowsTheComputedValues) {
  BillOfMaterials bill;
  bill.Add({PageId::RoundTube,
            "Сталь Ст 3",
            "",
            1,
            {{FieldId::l, "1"}, {FieldId::d1, "13"}, {FieldId::h, "2"}},
            "1",
            8'500'000});
  const std::string csv = WriteBillCsv(bill);
  EXPECT_NE(csv.find("\r\n1;Труба 17×2, Сталь Ст 3;L = 1 м;Труба;Сталь Ст 3;;"
                     "По внутреннему диаметру и толщине;"
                     "\"Длина 1 м; Внутренний диаметр 13 мм; Толщина стенки 2 мм\";1;"
                     "94,2;0,735;0,735;1360,544;85\u00A0000,00;62,48;\r\n"),
            std::string::npos)
      << csv;
  // Each total stands in the column of the figures it adds up, with empty cells before and after
  // it, so the line has as many cells as the header.
  EXPECT_NE(csv.find("\r\nИтого, кг;;;;;;;;;;0,735;;;;;\r\n"), std::string::npos);
  // The tonnes have six decimals, enough to keep single grams: 735 grams are 0,000735.
  EXPECT_NE(csv.find("\r\nИтого, т;;;;;;;;;;0,000735;;;;;\r\n"), std::string::npos);
  EXPECT_NE(csv.find("\r\nИтого, руб;;;;;;;;;;;;;;62,48;\r\n"), std::string::npos);
  // 62,48 with 20 % inside: 62,48 × 20 / 120 = 10,4133…
  EXPECT_NE(csv.find("\r\nв т. ч. НДС 20 %, руб;;;;;;;;;;;;;;10,41;\r\n"), std::string::npos);
  // The tax is already within the sum, so the amount to pay equals it.
  EXPECT_NE(csv.find("\r\nВсего к оплате, руб;;;;;;;;;;;;;;62,48;\r\n"), std::string::npos);
}

// A file may hold just the columns a user fills in, with plain line feeds and no byte order mark.
// The blank line between rows is skipped, and the line of totals is neither an item nor an error.
TEST(BillCsv, ReadsInputsOnlyFiles) {
  const std::string csv =
      "Страница;Материал или профиль;Способ;Размеры;Количество, шт;Цена за тонну, руб\n"
      "Пруток;Сталь Ст 3;По радиусу;ls=2, rs=10;3;1 234,5\n"
      "\n"
      "Двутавр;10;;ldv=6;1;\n"
      "Итого, кг;;;;;\n";
  const Expected<CsvImport> read = ReadBillCsv(csv);
  EXPECT_EQ(read.Error(), "");
  EXPECT_EQ(read->rowErrors, std::vector<std::string>{});
  ASSERT_EQ(read->items.size(), 2u);
  // «По радиусу» is read as mode 1, and the price «1 234,5» as 1234,50 roubles, that is 123'450
  // kopecks, with the space ignored.
  EXPECT_EQ(read->items[0], (ItemInputs{PageId::RoundBar,
                                        "Сталь Ст 3",
                                        "",
                                        1,
                                        {{FieldId::ls, "2"}, {FieldId::rs, "10"}},
                                        "3",
                                        123'450}));
  // No family column: the I-beam row keeps an empty family, which the row then reports.
  EXPECT_EQ(read->items[1],
            (ItemInputs{PageId::IBeam, "10", "", 0, {{FieldId::ldv, "6"}}, "1", {}}));
  EXPECT_EQ(ComputeItem(read->items[1]).error, "Нет такого типа профиля: ");
}

TEST(BillCsv, ReportsBadRowsByLineAndReadsTheOthers) {
  const std::string csv =
      "\xEF\xBB\xBF№;Страница;Материал или профиль;Семейство;Способ;Размеры;Количество, шт;"
      "Цена за тонну, руб\r\n"
      "1;Шар;Сталь Ст 3;;;dsh=10;1;\r\n"
      "2;Круг;Сталь Ст 3;;;dsh=10;1;\r\n"
      "3;Шар;Сталь Ст 3;;По радиусу;dsh=10;1;\r\n"
      "4;Шар;Сталь Ст 3;;;dsh=10;1;-5\r\n"
      "5;\"Шар\";\"Сталь\r\nСт 3\";;;dsh=10;2;\r\n"
      "6;Шар;Сталь Ст 3;;По кругу;dsh=10;1;\r\n"
      "7;Шар;Сталь Ст 3;;;10;1;\r\n"
      "8;Шар;Сталь Ст 3;;;dsh=10;1;100\r\n"
      "9;Шар;\"Сталь;1;\r\n";
  const Expected<CsvImport> read = ReadBillCsv(csv);
  EXPECT_EQ(read.Error(), "");
  // Rows 1, 5 and 8 are good; a bad row between them does not stop the reading.
  ASSERT_EQ(read->items.size(), 3u);
  EXPECT_EQ(read->items[0].count, "1");
  // The break inside the quotes belongs to the value and is kept as it was.
  EXPECT_EQ(read->items[1].profile, "Сталь\r\nСт 3");
  EXPECT_EQ(read->items[2].pricePerTonneKopecks, 10'000);
  EXPECT_EQ(read->rowErrors,
            (std::vector<std::string>{
                "Строка 3: неизвестная страница «Круг»",
                "Строка 4: Размер «dsh» не задаётся на этой странице в этом способе",
                "Строка 5: цена «-5» не читается",
                "Строка 8: неизвестный способ «По кругу»",
                "Строка 9: размеры «10» не читаются; пишите так: «Диаметр 1 мм»",
                "Строка 11: кавычка не закрыта до конца файла",
            }));
}

TEST(BillCsv, RefusesFilesWithoutTheInputColumns) {
  EXPECT_EQ(ReadBillCsv("").Error(), "Файл пуст");
  // A mark and a line end hold no cell text, so this counts as empty, not as a file that lacks
  // columns.
  EXPECT_EQ(ReadBillCsv("\xEF\xBB\xBF\r\n").Error(), "Файл пуст");
  EXPECT_EQ(ReadBillCsv("Страница;Размеры;Количество, шт\r\nШар;dsh=1;1\r\n").Error(),
            "В первой строке нет столбца «Материал или профиль»");
  // The header is judged even when no rows follow it.
  EXPECT_FALSE(ReadBillCsv("Страница;Размеры;Количество, шт\r\n").Ok());
}

// Captions are found with the blanks and byte order marks around them aside; one that names
// no column is a warning (its cells are not read), one given twice refuses the file; old Mac
// line ends read as any.
TEST(BillCsv, HeaderCellsAreFoundNamedOrRefused) {
  // Two marks, a trailing space, a leading tab and a no-break space, the bytes C2 A0, surround the
  // captions; the lines end in a bare carriage return.
  const Expected<CsvImport> mac = ReadBillCsv(
      "\xEF\xBB\xBF\xEF\xBB\xBF"
      "Страница ;\tМатериал или профиль;Размеры;Количество, шт\xC2\xA0;"
      "Примечание\rТруба;Сталь Ст 3;l=1, d1=13, d2=17;2;срочно\rШар;Сталь Ст 3;dsh=1;1;\r");
  ASSERT_TRUE(mac.Ok()) << mac.Error();
  // An unknown column costs no row: both items are read, and the note about it goes to the
  // warnings.
  EXPECT_EQ(mac->rowErrors, std::vector<std::string>{});
  ASSERT_EQ(mac->items.size(), 2u);
  EXPECT_EQ(mac->items[0].count, "2");
  ASSERT_EQ(mac->warnings.size(), 1u);
  // Just the beginning is compared, so the list of known columns may grow without changing this
  // test.
  EXPECT_EQ(mac->warnings[0].rfind("столбец «Примечание» не распознан и не прочитан; известны "
                                   "столбцы: «№», ",
                                   0),
            0u)
      << mac->warnings[0];
  const Expected<CsvImport> twice = ReadBillCsv(
      "Страница;Материал или профиль;Размеры;Количество, шт;Количество, шт\n"
      "Шар;Сталь Ст 3;dsh=1;1;2\n");
  // Two columns for the count leave open whether 1 or 2 was meant, so the file is refused. The
  // message counts columns from 1.
  ASSERT_FALSE(twice.Ok());
  EXPECT_EQ(twice.Error(),
            "В первой строке столбец «Количество, шт» указан дважды: в столбцах 4 и 5");
}

TEST(BillSheet, NumbersAreNumbersAndTotalsAreMarked) {
  BillOfMaterials bill;
  bill.Add({PageId::RoundTube,
            "Сталь Ст 3",
            "",
            0,
            {{FieldId::l, "1"}, {FieldId::d1, "13"}, {FieldId::d2, "17"}},
            "2",
            8'500'000});
  bill.Add({PageId::Channel, "10П", "", 0, {{FieldId::lshvel, "="}}, "1", {}});
  const std::vector<SheetRow> rows = BillSheet(bill);
  // The header, two items, a blank row and six totals. The channel has no price but failed to
  // compute, and it adds no line about missing prices.
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[0].kind, SheetRowKind::Header);
  EXPECT_EQ(rows[1].kind, SheetRowKind::Item);
  EXPECT_EQ(rows[3].kind, SheetRowKind::Blank);
  for (std::size_t r = 4; r < rows.size(); ++r) EXPECT_EQ(rows[r].kind, SheetRowKind::Total);

  const auto& cells = rows[1].cells;
  // Hides the Expected template of the same name within this test.
  struct Expected {
    int column;
    // The number as an integer scaled by ten to the power of decimals: 1'470 with 3 decimals is
    // 1,470. Without a value the cell is text.
    std::optional<std::int64_t> units;
    int decimals;
    const char* text;
  };
  const Expected expected[] = {
      {kColumnNumber, 1, 0, "1"},
      {kColumnProfile, std::nullopt, 0, "Сталь Ст 3"},
      {kColumnName, std::nullopt, 0, "Труба 17×2, Сталь Ст 3"},
      {kColumnLength, std::nullopt, 0, "L = 1 м"},
      {kColumnSizes, std::nullopt, 0, "Длина 1 м; Внутренний диаметр 13 мм; Внешний диаметр 17 мм"},
      {kColumnCount, 2, 0, "2"},
      {kColumnVolume, 188'400, 3, "188,4"},
      {kColumnMass, 1'470, 3, "1,470"},  // a mass to the thousandth wherever it is shown
      {kColumnMassPerMetre, 735, 3, "0,735"},
      {kColumnMetresPerTonne, 1'360'544, 3, "1360,544"},
      {kColumnPrice, 8'500'000, 2, "85\u00A0000,00"},
      {kColumnCost, 12'495, 2, "124,95"},
      {kColumnError, std::nullopt, 0, ""},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.text);
    const SheetCell& cell = cells[static_cast<std::size_t>(e.column)];
    EXPECT_EQ(cell.text, e.text);
    EXPECT_EQ(cell.units, e.units);
    // Decimals have no meaning for a text cell, so they are compared for numbers alone.
    if (e.units) {
      EXPECT_EQ(cell.decimals, e.decimals);
    }
  }
  EXPECT_DOUBLE_EQ(cells[kColumnMass].Number(), 1.47);

  const auto& error = rows[2].cells;
  EXPECT_EQ(error[kColumnError].text, "Длина: «=» — не число");
  // A row that failed has an empty mass cell; a zero would look like a real weight and could be
  // summed in a spreadsheet.
  EXPECT_FALSE(error[kColumnMass].IsNumber());
  EXPECT_EQ(error[kColumnMass].text, "");

  EXPECT_EQ(rows[4].cells[kColumnNumber].text, "Итого, кг");
  // The failed channel adds nothing, so the total is the mass of the two tubes.
  EXPECT_EQ(rows[4].cells[kColumnMass].units, 1470);
  EXPECT_EQ(rows[5].cells[kColumnMass].text, "0,001470");
  // The total in tonnes has the same digits as the one in kilograms, 1470 grams, with the decimal
  // point three places further left.
  EXPECT_EQ(rows[5].cells[kColumnMass].decimals, 6);
  EXPECT_EQ(rows[6].cells[kColumnCost].units, 12'495);
  // 124,95 × 20 / 120 = 20,825: the half kopeck goes up.
  EXPECT_EQ(rows[7].cells[kColumnNumber].text, "в т. ч. НДС 20 %, руб");
  EXPECT_EQ(rows[7].cells[kColumnCost].units, 2'083);
  EXPECT_EQ(rows[8].cells[kColumnNumber].text, "Всего к оплате, руб");
  EXPECT_EQ(rows[8].cells[kColumnCost].units, 12'495);
  for (int total : {4, 5, 6})
    EXPECT_TRUE(rows[total].cells[total == 6 ? kColumnCost : kColumnMass].sumOfItems);
  // The tax is worked out from the total and is not a sum over the item rows, so it must not be
  // marked as one.
  EXPECT_FALSE(rows[7].cells[kColumnCost].sumOfItems);
  EXPECT_EQ(rows[9].cells[kColumnNumber].text, "Итого строк с ошибкой");
  EXPECT_EQ(rows[9].cells[kColumnCount].units, 1);
}

}  // namespace

namespace {

// Terms to be written and then found again in the file; the name only labels a failure.
struct TermsCase {
  const char* name;
  VatSettings vat;
  std::string supplier;
  std::string customer;
};

}  // namespace

// What the totals depend on besides the rows comes back from the file the program wrote,
// even when the sum overflows or a party's name looks like a formula.
TEST(BillCsv, KeepsTheTaxAndTheParties) {
  // The supplier has a semicolon, which forces quoting, and one customer starts with =, which must
  // come back without the mark added on writing. Rates of 0 and 99 sit at the ends of the range,
  // and the last case equals the defaults.
  const TermsCase cases[] = {
      {"on top at 10 %", {10, false}, "ООО «Металл; Сталь»", "ИП Иванов"},
      {"included at 0 %", {0, true}, "", "=Покупатель"},
      {"on top at 99 %", {99, false}, "Поставщик", ""},
      {"the default", {20, true}, "", ""},
  };
  for (const TermsCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Run with a sum that fits and one that does not, because the terms must be recoverable even
    // when there is no sum to print.
    for (const bool overflow : {false, true}) {
      // Two rows of a cost near the int64 limit overflow the sum.
      BillOfMaterials bill;
      // A tube of 734,76 grams taken 10^12 times at 10^10 kopecks a tonne costs about 7,35 × 10^18
      // kopecks. One such row fits under the int64 limit of about 9,22 × 10^18, two together do
      // not.
      const ItemInputs tube = {PageId::RoundTube,
                               "Сталь Ст 3",
                               "",
                               0,
                               {{FieldId::l, "1"}, {FieldId::d1, "13"}, {FieldId::d2, "17"}},
                               overflow ? "1000000000000" : "37",
                               10'000'000'000};
      bill.Add(tube);
      bill.Add(tube);
      // Confirms that the chosen numbers really produce the intended state; otherwise the overflow
      // pass would repeat the ordinary one.
      ASSERT_EQ(bill.Totals().overflow, overflow);
      bill.SetVat(c.vat);
      bill.SetParties(c.supplier, c.customer);
      const Expected<CsvImport> read = ReadBillCsv(WriteBillCsv(bill));
      ASSERT_EQ(read.Error(), "");
      EXPECT_EQ(read->terms.vat, c.vat) << "overflow " << overflow;
      EXPECT_EQ(read->terms.supplier, c.supplier);
      EXPECT_EQ(read->terms.customer, c.customer);
      EXPECT_EQ(read->items.size(), 2u) << "the parties' lines are no rows";
    }
  }
}

// A file of inputs only, as a user types it, has the program's defaults; a price caption
// without the tax says so even when no tax line follows.
TEST(BillCsv, TermsOfFilesWithoutThem) {
  // Neither a price nor a tax is mentioned, so the terms are 20 % within the sum.
  const Expected<CsvImport> plain = ReadBillCsv(
      "Страница;Материал или профиль;Размеры;Количество, шт\nТруба;Сталь Ст 3;l=1, d1=13, "
      "d2=17;1\n");
  ASSERT_EQ(plain.Error(), "");
  EXPECT_EQ(plain->terms.vat, (VatSettings{20, true}));
  const Expected<CsvImport> without = ReadBillCsv(
      "Страница;Материал или профиль;Размеры;Количество, шт;Цена за тонну без НДС, руб\n"
      "Труба;Сталь Ст 3;l=1, d1=13, d2=17;1;85000\n");
  ASSERT_EQ(without.Error(), "");
  // «без НДС» in the caption changes just the flag: the tax goes on top, and the rate stays at 20
  // %.
  EXPECT_EQ(without->terms.vat, (VatSettings{20, false}));
  EXPECT_EQ(without->items.size(), 1u);
}
