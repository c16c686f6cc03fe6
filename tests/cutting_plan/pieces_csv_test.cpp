/*
 * Feeds CSV bytes to the reader of piece lists and checks both what it accepts and how it refuses.
 * Fixture files with the same pieces in different encodings must give equal results, while a table
 * of malformed texts must each fail with a telling message. Lengths come back in tenths of a
 * millimetre.
 */
#include "cutting_plan/pieces_csv.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

std::string Fixture(const std::string& name) {
  // Binary mode keeps CRLF as it is on disk, which text mode on Windows would not. A file that
  // cannot be opened gives an empty string, not an error, so callers have to notice that
  // themselves.
  std::ifstream in(std::string(CUTTING_FIXTURES) + "/" + name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class PiecesFixtures : public testing::TestWithParam<const char*> {};

// The same pieces saved three ways: UTF-8 with a byte order mark and CRLF, UTF-8 without a
// mark and LF, Windows-1251.
TEST_P(PiecesFixtures, ReadAlike) {
  const std::string bytes = Fixture(GetParam());
  // Stops on a missing fixture here, before it could look like a fault of the reader.
  ASSERT_FALSE(bytes.empty()) << GetParam();
  const auto pieces = ReadPiecesCsv(bytes);
  ASSERT_TRUE(pieces.Ok()) << pieces.Error();
  // Has to be an ASSERT: the lines below index three elements.
  ASSERT_EQ(pieces->size(), 3u);
  EXPECT_EQ((*pieces)[0].length, 14500);
  EXPECT_EQ((*pieces)[0].count, 37);
  EXPECT_EQ((*pieces)[0].label, "Стойка");
  EXPECT_EQ((*pieces)[1].length, 366);
  // The letter ё lies outside the run from а to я in both Windows-1251 and Unicode, so a decoder
  // that handles just that run fails here.
  EXPECT_EQ((*pieces)[1].label, "Раскос ёлочкой");
  EXPECT_EQ((*pieces)[2].length, 23000);
  EXPECT_EQ((*pieces)[2].count, 10);
}

INSTANTIATE_TEST_SUITE_P(Encodings, PiecesFixtures,
                         testing::Values("pieces_utf8_bom.csv", "pieces_utf8.csv",
                                         "pieces_cp1251.csv"));

struct BadCsv {
  const char* name;
  const char* text;
  const char* messagePart;
};

class BadPieces : public testing::TestWithParam<BadCsv> {};

TEST_P(BadPieces, Rejected) {
  const auto pieces = ReadPiecesCsv(GetParam().text);
  ASSERT_FALSE(pieces.Ok()) << GetParam().name;
  EXPECT_NE(pieces.Error().find(GetParam().messagePart), std::string::npos)
      << GetParam().name << ": " << pieces.Error();
}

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
        BadCsv{"two decimals", "Длина, мм;Количество, шт\n36,65;1\n",
               "не больше одного знака"},
        BadCsv{"empty length", "Длина, мм;Количество, шт\n;1\n", "не указана длина"},
        BadCsv{"zero count", "Длина, мм;Количество, шт\n100;0\n", "количество «0»"},
        BadCsv{"fractional count", "Длина, мм;Количество, шт\n100;1,5\n", "целым числом"},
        BadCsv{"open quote", "Длина, мм;Количество, шт\n\"100;1\n", "кавычка"}),
    [](const testing::TestParamInfo<BadCsv>& info) { return "case" + std::to_string(info.index); });

TEST(PiecesCsv, BadDecimalsFixtureNamesItsLine) {
  const auto pieces = ReadPiecesCsv(Fixture("pieces_bad_decimals.csv"));
  ASSERT_FALSE(pieces.Ok());
  // Searching backwards from position 0 can match only at the very start, so the message must
  // begin with the line number.
  EXPECT_EQ(pieces.Error().rfind("Строка 3:", 0), 0u) << pieces.Error();
}

}  // namespace
