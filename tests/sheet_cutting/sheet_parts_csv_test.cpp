/*
 * Feeds literal part tables to ReadSheetPartsCsv and literal size texts to ParseSheetSize, then
 * checks the values read or the wording of the refusal. Sizes go in as millimetres and come out as
 * whole tenths, so 1250,5 is expected as 12505. Success is asserted before a result is opened and
 * failure before its error is read, because each result holds one or the other. Refusals are
 * mostly matched by a fragment of the message, while warnings are compared whole.
 */
#include "sheet_cutting/sheet_parts_csv.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

namespace {

// The same two parts saved three ways: UTF-8 with a byte order mark and CRLF, UTF-8 without a
// mark and LF with the columns in another order and a blank line, Windows-1251.
TEST(SheetPartsCsv, ReadsTheSamePartsFromEveryEncoding) {
  // One set of expectations serves all the entries, so a new entry must describe the same two
  // parts in the same row order. Between them they also cover both decimal signs: 80,5 and 80.5
  // must each give 805.
  const std::string files[] = {
      "\xEF\xBB\xBF"
      "Длина, мм;Ширина, мм;Количество, шт;Метка;Поворот\r\n"
      "600;400;3;Косынка;нет\r\n"
      "1250,5;80,5;12;;\r\n",
      "Поворот;Метка;Количество, шт;Ширина, мм;Длина, мм\n"
      "\n"
      "Нет;Косынка;3;400;600\n"
      "да;;12;80.5;1250.5\n",
      "\xC4\xEB\xE8\xED\xE0, \xEC\xEC;\xD8\xE8\xF0\xE8\xED\xE0, \xEC\xEC;\xCA\xEE\xEB\xE8\xF7"
      "\xE5\xF1\xF2\xE2\xEE, \xF8\xF2;\xCC\xE5\xF2\xEA\xE0;\xCF\xEE\xE2\xEE\xF0\xEE\xF2\r\n"
      "600;400;3;\xCA\xEE\xF1\xFB\xED\xEA\xE0;\xED\xE5\xF2\r\n"
      "1250,5;80,5;12;;\r\n",
  };
  for (const std::string& file : files) {
    const auto parts = ReadSheetPartsCsv(file);
    ASSERT_TRUE(parts.Ok()) << parts.Error();
    ASSERT_EQ(parts->parts.size(), 2u);
    EXPECT_EQ(parts->warnings, std::vector<std::string>{});
    EXPECT_EQ(parts->parts[0].length, 6000);
    EXPECT_EQ(parts->parts[0].width, 4000);
    EXPECT_EQ(parts->parts[0].count, 3);
    EXPECT_EQ(parts->parts[0].label, "Косынка");
    EXPECT_FALSE(parts->parts[0].mayRotate);
    EXPECT_EQ(parts->parts[1].length, 12505);
    EXPECT_EQ(parts->parts[1].width, 805);
    EXPECT_EQ(parts->parts[1].count, 12);
    // The second row leaves the label cell empty, which is no fault: the part keeps an empty label
    // and raises no warning.
    EXPECT_EQ(parts->parts[1].label, "");
    EXPECT_TRUE(parts->parts[1].mayRotate) << "an empty rotation allows it";
  }
}

TEST(SheetPartsCsv, RotationMayBeLeftOutAndSaidInAnyCase) {
  // Here the rotation column is missing altogether, unlike the empty cell tested above; both must
  // leave the part free to turn.
  const auto plain = ReadSheetPartsCsv("Длина, мм;Ширина, мм;Количество, шт\n100;50;1\n");
  ASSERT_TRUE(plain.Ok()) << plain.Error();
  EXPECT_TRUE(plain->parts[0].mayRotate);
  // Deduction turns the words into const char*, so the four pairs share one type although their
  // byte lengths differ, as a braced range requires. Upper-case Cyrillic is covered because
  // lowering ASCII bytes alone would not make «ДА» equal «да».
  for (const auto& [text, mayRotate] : {std::pair{"да", true}, std::pair{"ДА", true},
                                        std::pair{"нет", false}, std::pair{"НЕТ", false}}) {
    // The word is set between spaces, so the cell must be trimmed before it is compared.
    const auto parts = ReadSheetPartsCsv(
        std::string("Длина, мм;Ширина, мм;Количество, шт;Поворот\n100;50;1; ") + text + " \n");
    ASSERT_TRUE(parts.Ok()) << text << ": " << parts.Error();
    EXPECT_EQ(parts->parts[0].mayRotate, mayRotate) << text;
  }
}

// The text is a std::string because most rows are joined to a shared header at run time. The
// message is a fragment to be found in the error, not the whole error.
struct BadCsv {
  const char* name;
  std::string text;
  const char* message;
};

TEST(SheetPartsCsv, BadFilesAreRefusedNamingTheLineAndColumn) {
  const std::string header = "Длина, мм;Ширина, мм;Количество, шт;Поворот\n";
  const BadCsv cases[] = {
      {"empty file", "\n\n", "Файл пуст"},
      {"header only", header, "нет ни одной детали"},
      {"no width column", "Длина, мм;Количество, шт\n100;1\n",
       "В первой строке нет столбца «Ширина, мм»"},
      {"zero width", header + "100;0;1;\n",
       "Строка 2, столбец «Ширина, мм»: ширина «0» должна быть больше нуля"},
      {"empty length", header + "150;100;1;\n;100;1;\n",
       "Строка 3, столбец «Длина, мм»: не указана длина"},
      {"two decimals", header + "100,25;50;1;\n",
       "Строка 2, столбец «Длина, мм»: длина «100,25»: не больше одного знака"},
      {"negative width", header + "100;-5;1;\n", "ширина «-5» отрицательна"},
      {"fractional count", header + "100;50;1,5;\n",
       "Строка 2, столбец «Количество, шт»: количество «1,5» должно быть целым числом"},
      {"bad rotation", header + "100;50;1;может\n",
       "Строка 2, столбец «Поворот»: «может»: нужно «да» или «нет»"},
      {"open quote", header + "100;50;1;\"да\n", "Строка 2: кавычка не закрыта"},
  };
  for (const BadCsv& c : cases) {
    const auto parts = ReadSheetPartsCsv(c.text);
    ASSERT_FALSE(parts.Ok()) << c.name;
    EXPECT_NE(parts.Error().find(c.message), std::string::npos) << c.name << ": " << parts.Error();
  }
}

// A misspelt optional column is named, never dropped unseen: the parts it would keep from
// turning still read, with the warning beside them. Old Mac line ends read as any.
TEST(SheetPartsCsv, AnUnknownColumnIsAWarningAndATwiceNamedOneIsRefused) {
  // Two parts are expected from text with bare carriage returns, so those must split rows as well
  // as end the header.
  const auto misspelt = ReadSheetPartsCsv(
      "Длина, мм;Ширина, мм;Количество, шт;Повороты\r100;50;5;нет\r200;50;1;нет\r");
  ASSERT_TRUE(misspelt.Ok()) << misspelt.Error();
  ASSERT_EQ(misspelt->parts.size(), 2u);
  EXPECT_EQ(misspelt->warnings,
            std::vector<std::string>{
                "столбец «Повороты» не распознан и не прочитан; известны столбцы: «Длина, мм», "
                "«Ширина, мм», «Количество, шт», «Метка», «Поворот»"});
  // The rotation column stands first, right behind two byte order marks and a space. If either
  // mark stayed in the name, the column would go unrecognised, giving a warning and a part that
  // may turn.
  const auto spaced = ReadSheetPartsCsv(
      "\xEF\xBB\xBF\xEF\xBB\xBF Поворот ;Длина, мм;Ширина, мм;Количество, шт\nнет;100;50;5\n");
  ASSERT_TRUE(spaced.Ok()) << spaced.Error();
  EXPECT_FALSE(spaced->parts[0].mayRotate);
  EXPECT_EQ(spaced->warnings, std::vector<std::string>{});
  // Columns are counted from 1 in the message, hence 4 and 5. The two cells disagree, so picking
  // either one would silently settle a contradiction.
  const auto twice =
      ReadSheetPartsCsv("Длина, мм;Ширина, мм;Количество, шт;Поворот;Поворот\n100;50;5;нет;да\n");
  ASSERT_FALSE(twice.Ok());
  EXPECT_EQ(twice.Error(), "Строка 1: столбец «Поворот» указан дважды: в столбцах 4 и 5");
}

// The limit is optional so that a text without one differs from ":0", which must read as a limit
// of zero sheets.
struct SizeCase {
  const char* text;
  Tenths length;
  Tenths width;
  std::optional<std::int64_t> limit;
};

TEST(SheetSizeText, TheLargerSideIsTheLengthWhateverTheSign) {
  const SizeCase cases[] = {
      {"1500x3000", 30000, 15000, std::nullopt},
      {"3000x1500", 30000, 15000, std::nullopt},
      {"1500×3000", 30000, 15000, std::nullopt},
      {"1500 х 3000", 30000, 15000, std::nullopt},  // Cyrillic
      {"1500Х3000:4", 30000, 15000, 4},
      {"1250,5X2500.5:0", 25005, 12505, 0},
      {"2000x2000", 20000, 20000, std::nullopt},
  };
  for (const SizeCase& c : cases) {
    const Expected<SheetSize> sheet = ParseSheetSize(c.text);
    ASSERT_TRUE(sheet.Ok()) << c.text << ": " << sheet.Error();
    EXPECT_EQ(sheet->length, c.length) << c.text;
    EXPECT_EQ(sheet->width, c.width) << c.text;
    EXPECT_EQ(sheet->limit, c.limit) << c.text;
    // The size text has no place for a price, so the cost must stay unset rather than become zero.
    EXPECT_FALSE(sheet->cost.has_value());
  }
}

TEST(SheetSizeText, RefusesWhatIsNoSheetSaying) {
  // The fragments show where the text is split: "1500x3000x10" breaks at the first sign, leaving
  // "3000x10" as the size at fault, and "1500 мм" is quoted with its unit but without the space
  // before the sign.
  const std::pair<const char*, const char*> cases[] = {
      {"1500", "через «x»"},
      {"1500x", "нужно число миллиметров"},
      {"x3000", "нужно число миллиметров"},
      {"1500 мм x 3000", "размер «1500 мм»"},
      {"0x3000", "больше нуля"},
      {"1500,25x3000", "не больше одного знака"},
      {"1500x3000:", "целое число листов"},
      {"1500x3000:два", "целое число листов"},
      {"1500x3000x10", "размер «3000x10»"},
      // One limit, whether or not the number could be read.
      {"1500x1000001", "размер «1000001»: не больше 100 м"},
      {"99999999999x3000", "размер «99999999999»: не больше 100 м"},
  };
  for (const auto& [text, message] : cases) {
    const Expected<SheetSize> sheet = ParseSheetSize(text);
    ASSERT_FALSE(sheet.Ok()) << text;
    EXPECT_NE(sheet.Error().find(message), std::string::npos) << text << ": " << sheet.Error();
  }
}

}  // namespace
