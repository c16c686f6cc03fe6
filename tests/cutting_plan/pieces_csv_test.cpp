/*
 * Feeds CSV text to ReadPiecesCsv, from fixture files and from literals, and checks the pieces,
 * warnings and error texts that come back. Bad input fails the whole read with a message that can
 * name the row, while a column that is merely not understood leaves the read successful and adds a
 * warning. Lengths are written in millimetres and come back in tenths. The merging test goes on to
 * SolveCutPlan, to show that merged rows and separate rows lead to the same plan.
 */
#include "cutting_plan/pieces_csv.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "cutting_plan/cut_solver.h"

namespace {

std::string Fixture(const std::string& name) {
  // Binary mode keeps the byte order mark and CRLF as they are on disk, which is what these tests
  // are about. A file that cannot be opened reads as an empty string.
  std::ifstream in(std::string(CUTTING_FIXTURES) + "/" + name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class PiecesFixtures : public testing::TestWithParam<const char*> {};

// The same pieces saved three ways: UTF-8 with a byte order mark and CRLF, UTF-8 without a
// mark and LF, Windows-1251.
TEST_P(PiecesFixtures, ReadAlike) {
  const std::string bytes = Fixture(GetParam());
  // Stops at a missing fixture by name, before the reader can complain of an empty file instead.
  ASSERT_FALSE(bytes.empty()) << GetParam();
  const auto pieces = ReadPiecesCsv(bytes);
  ASSERT_TRUE(pieces.Ok()) << pieces.Error();
  ASSERT_EQ(pieces->pieces.size(), 3u);
  EXPECT_EQ(pieces->warnings, std::vector<std::string>{});
  EXPECT_EQ(pieces->pieces[0].length, 14500);
  EXPECT_EQ(pieces->pieces[0].count, 37);
  EXPECT_EQ(pieces->pieces[0].label, "Стойка");
  // Lengths are tenths: 366 is 36.6 mm, so this row also covers a decimal fraction.
  EXPECT_EQ(pieces->pieces[1].length, 366);
  // In Windows-1251 the letter ё lies apart from the run of the other small letters, so a
  // conversion by a plain offset would spoil this label.
  EXPECT_EQ(pieces->pieces[1].label, "Раскос ёлочкой");
  EXPECT_EQ(pieces->pieces[2].length, 23000);
  EXPECT_EQ(pieces->pieces[2].count, 10);
}

INSTANTIATE_TEST_SUITE_P(Encodings, PiecesFixtures,
                         testing::Values("pieces_utf8_bom.csv", "pieces_utf8.csv",
                                         "pieces_cp1251.csv"));

struct BadCsv {
  const char* name;
  const char* text;
  // Looked for anywhere in the error, so a case pins down only the part of the wording that
  // matters to it.
  const char* messagePart;
};

class BadPieces : public testing::TestWithParam<BadCsv> {};

TEST_P(BadPieces, Rejected) {
  const auto pieces = ReadPiecesCsv(GetParam().text);
  ASSERT_FALSE(pieces.Ok()) << GetParam().name;
  EXPECT_NE(pieces.Error().find(GetParam().messagePart), std::string::npos)
      << GetParam().name << ": " << pieces.Error();
}

// Rows are counted from 1 with the header included, so the first data row is row 2 and the bad
// length after a good row is in row 3. The decimal sign is a comma: 36,65 is refused because its
// second decimal is finer than a tenth of a millimetre.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadPieces,
    testing::Values(
        BadCsv{"empty file", "", "пуст"},
        BadCsv{"header only", "Длина, мм;Количество, шт\n", "нет ни одной детали"},
        BadCsv{"no length column", "Длина;Количество, шт\n100;1\n", "«Длина, мм»"},
        BadCsv{"no count column", "Длина, мм;Кол-во\n100;1\n", "«Количество, шт»"},
        BadCsv{"zero length", "Длина, мм;Количество, шт\n0;1\n", "Строка 2: длина «0»"},
        BadCsv{"negative length", "Длина, мм;Количество, шт\n-5;1\n", "отрицательна"},
        BadCsv{"not a number", "Длина, мм;Количество, шт\n1450;1\nабв;1\n",
               "Строка 3: длина «абв»: нужно число миллиметров"},
        BadCsv{"too long a length", "Длина, мм;Количество, шт\n99999999999999999999;1\n",
               "Строка 2: длина «99999999999999999999»: не больше 1\u00A0000\u00A0000\u00A0000 мм"},
        BadCsv{"two decimals", "Длина, мм;Количество, шт\n36,65;1\n", "не больше одного знака"},
        BadCsv{"empty length", "Длина, мм;Количество, шт\n;1\n", "не указана длина"},
        BadCsv{"zero count", "Длина, мм;Количество, шт\n100;0\n", "количество «0»"},
        BadCsv{"fractional count", "Длина, мм;Количество, шт\n100;1,5\n", "целым числом"},
        BadCsv{"open quote", "Длина, мм;Количество, шт\n\"100;1\n", "кавычка"}),
    [](const testing::TestParamInfo<BadCsv>& info) { return "case" + std::to_string(info.index); });

TEST(PiecesCsv, BadDecimalsFixtureNamesItsLine) {
  const auto pieces = ReadPiecesCsv(Fixture("pieces_bad_decimals.csv"));
  ASSERT_FALSE(pieces.Ok());
  // Searching backwards from position 0 can match only at the start, so the message must begin
  // with the row.
  EXPECT_EQ(pieces.Error().rfind("Строка 3:", 0), 0u) << pieces.Error();
}

// Rows of one length and label are one piece, in the order each first appears; the plan is
// the one the rows give unmerged, so a file of many rows costs what its distinct pieces do.
TEST(PiecesCsv, RowsOfOneLengthAndLabelMergeIntoOnePiece) {
  const std::string header = "Длина, мм;Количество, шт;Метка\n";
  std::string rows = header, merged = header;
  std::vector<PieceDemand> unmerged;
  // Five rows a round make four pieces: "366" and "366,0" are one length with the same empty
  // label, while 1450 under two labels stays two pieces.
  const struct {
    const char* length;
    Tenths tenths;
    const char* label;
  } kinds[] = {{"1450", 14500, "Стойка"},
               {"366", 3660, ""},
               {"1450", 14500, "Ригель"},
               {"2300,5", 23005, "Стойка"},
               {"366,0", 3660, ""}};
  for (int round = 0; round < 40; ++round) {
    for (const auto& kind : kinds) {
      rows +=
          std::string(kind.length) + ";" + std::to_string(1 + round % 3) + ";" + kind.label + "\n";
      // The same rows built by hand, 200 entries in all, give the solver a list that no merging
      // has touched.
      unmerged.push_back({kind.tenths, 1 + round % 3, kind.label});
    }
  }
  // 40 rounds of counts 1, 2, 3, 1, ...: 79 each, and "366" comes twice a round.
  merged += "1450;79;Стойка\n366;158;\n1450;79;Ригель\n2300,5;79;Стойка\n";
  const auto many = ReadPiecesCsv(rows);
  const auto few = ReadPiecesCsv(merged);
  ASSERT_TRUE(many.Ok()) << many.Error();
  ASSERT_TRUE(few.Ok()) << few.Error();
  const std::vector<PieceDemand> expected = {
      {14500, 79, "Стойка"}, {3660, 158, ""}, {14500, 79, "Ригель"}, {23005, 79, "Стойка"}};
  ASSERT_EQ(many->pieces.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(many->pieces[i].length, expected[i].length) << i;
    EXPECT_EQ(many->pieces[i].count, expected[i].count) << i;
    EXPECT_EQ(many->pieces[i].label, expected[i].label) << i;
  }
  const std::vector<StockLength> stock = {{6000 * 10, std::nullopt}, {12000 * 10, 3}};
  const CutSettings settings{30, 100, 5000};
  std::vector<CutPlan> plans;
  // Each list is copied into the loop variable, so moving it into the job leaves the reader's
  // results intact. The resulting plans are 0 from the many rows, 1 from the merged text and 2
  // from the unmerged list.
  for (std::vector<PieceDemand> pieces : {many->pieces, few->pieces, unmerged}) {
    const Expected<CutPlan> plan = SolveCutPlan({std::move(pieces), stock, settings}, {});
    ASSERT_TRUE(plan.Ok()) << plan.Error();
    plans.push_back(*plan);
  }
  for (const CutPlan& plan : {plans[1], plans[2]}) {
    EXPECT_EQ(plan.stockTotal, plans[0].stockTotal);
    EXPECT_EQ(plan.barsUsed, plans[0].barsUsed);
    ASSERT_EQ(plan.patterns.size(), plans[0].patterns.size());
    // Patterns and their pieces are compared by position, so the plans must agree in order and
    // labels as well as in totals. The sizes are asserted first because the loops index both
    // plans.
    for (std::size_t p = 0; p < plan.patterns.size(); ++p) {
      const PlanPattern& a = plan.patterns[p];
      const PlanPattern& b = plans[0].patterns[p];
      EXPECT_EQ(a.stock, b.stock);
      EXPECT_EQ(a.repeat, b.repeat);
      ASSERT_EQ(a.pieces.size(), b.pieces.size());
      for (std::size_t k = 0; k < a.pieces.size(); ++k) {
        EXPECT_EQ(a.pieces[k].length, b.pieces[k].length);
        EXPECT_EQ(a.pieces[k].count, b.pieces[k].count);
        EXPECT_EQ(a.pieces[k].labels, b.pieces[k].labels);
      }
    }
  }
}

// Past the most distinct pieces a reader holds, the file is refused at the row that goes past;
// rows of a piece already held never are.
TEST(PiecesCsv, TooManyDistinctPiecesAreRefusedNamingTheRow) {
  // The distinct pieces are 100 a, 200 a, 100 b and 300 a. A limit of 4 holds them all; with 3,
  // row 6 brings the fourth, while the repeat of 100 a in row 3 takes no place.
  const std::string text =
      "Длина, мм;Количество, шт;Метка\n100;1;a\n100;5;a\n200;1;a\n100;1;b\n300;1;a\n100;1;b\n";
  const auto held = ReadPiecesCsv(text, 4);
  ASSERT_TRUE(held.Ok()) << held.Error();
  EXPECT_EQ(held->pieces.size(), 4u);
  const auto refused = ReadPiecesCsv(text, 3);
  ASSERT_FALSE(refused.Ok());
  EXPECT_EQ(refused.Error().rfind("Строка 6: больше 3 разных деталей (длин и меток)", 0), 0u)
      << refused.Error();
}

// CR-only line ends (old Mac Excel), a header cell the reader does not know, stray byte order
// marks and spaces around known ones, a column given twice, bytes that are no text.
TEST(PiecesCsv, HeadersAndLineEndsAsSpreadsheetsWriteThem) {
  // A CR inside quotes belongs to the label and does not end the row, so there are two pieces, not
  // three.
  const auto mac = ReadPiecesCsv("Длина, мм;Количество, шт;Метка\r100;2;\"a\rb\"\r200;1;c\r");
  ASSERT_TRUE(mac.Ok()) << mac.Error();
  ASSERT_EQ(mac->pieces.size(), 2u);
  EXPECT_EQ(mac->pieces[0].label, "a\rb");
  EXPECT_EQ(mac->pieces[1].length, 2000);

  // The space after "мм" is a no-break one, the bytes C2 A0, and must be trimmed like the ordinary
  // spaces around the label.
  const auto twiceMarked = ReadPiecesCsv(
      "\xEF\xBB\xBF\xEF\xBB\xBF"
      "Метка ; Длина, мм\xC2\xA0;Количество, шт\n x ;100;2\n");
  ASSERT_TRUE(twiceMarked.Ok()) << twiceMarked.Error();
  EXPECT_EQ(twiceMarked->pieces[0].label, "x");
  EXPECT_EQ(twiceMarked->warnings, std::vector<std::string>{});

  // "Метки" is close to "Метка" but is not taken for it: the label stays empty and a warning says
  // so. The fourth column has neither a caption nor a value and passes without a warning.
  const auto unknown = ReadPiecesCsv("Длина, мм;Количество, шт;Метки;;Примечание\n100;2;a;;b\n");
  ASSERT_TRUE(unknown.Ok()) << unknown.Error();
  EXPECT_EQ(unknown->pieces[0].label, "");
  EXPECT_EQ(unknown->warnings,
            (std::vector<std::string>{
                "столбец «Метки» не распознан и не прочитан; известны столбцы: «Длина, мм», "
                "«Количество, шт», «Метка»",
                "столбец «Примечание» не распознан и не прочитан; известны столбцы: «Длина, мм», "
                "«Количество, шт», «Метка»"}));
  // The uncaptioned column is empty in row 2 and first holds a value in row 3, which is the row
  // the warning names.
  const auto uncaptioned = ReadPiecesCsv("Длина, мм;Количество, шт;\n100;2;\n200;1;x\n");
  ASSERT_TRUE(uncaptioned.Ok()) << uncaptioned.Error();
  EXPECT_EQ(
      uncaptioned->warnings,
      std::vector<std::string>{"столбец 3 без заголовка не прочитан, хотя в нём есть значения "
                               "(первое — в строке 3)"});

  // The blank first line still counts, which puts the header in row 2. The second "Метка" is
  // recognised despite its leading space.
  const auto twice = ReadPiecesCsv("\nМетка;Длина, мм;Количество, шт; Метка\n100;2;a;b\n");
  ASSERT_FALSE(twice.Ok());
  EXPECT_EQ(twice.Error(), "Строка 2: столбец «Метка» указан дважды: в столбцах 1 и 4");

  // Byte FF is a letter in Windows-1251 but can never occur in UTF-8. The mark commits the file to
  // UTF-8, so it is refused rather than read in the other encoding.
  const auto broken = ReadPiecesCsv(
      "\xEF\xBB\xBF"
      "Длина, мм;Количество, шт;Метка\r\n100;1;A\xFF\r\n");
  ASSERT_FALSE(broken.Ok());
  EXPECT_EQ(broken.Error().rfind("Строка 2: файл начинается с метки UTF-8, но байт 0xFF", 0), 0u)
      << broken.Error();
}

}  // namespace
