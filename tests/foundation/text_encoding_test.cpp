#include "foundation/text_encoding.h"

#include <gtest/gtest.h>

namespace {

TEST(TextEncoding, Windows1251ToUtf8) {
  // "Длина, мм" in Windows-1251, then ё, Ё, №, « and » from the upper half.
  EXPECT_EQ(Windows1251ToUtf8("\xC4\xEB\xE8\xED\xE0, \xEC\xEC"), "Длина, мм");
  EXPECT_EQ(Windows1251ToUtf8("\xB8\xA8\xB9\xAB\xBB"), "ёЁ№«»");
  // The two ends of the unbroken run from 0xC0 to 0xFF; ё, Ё and № above lie outside it.
  EXPECT_EQ(Windows1251ToUtf8("\xC0\xFF"), "Ая");
  EXPECT_EQ(Windows1251ToUtf8("plain;1450"), "plain;1450");
}

struct Utf8Case {
  const char* bytes;
  bool valid;
};

class Utf8Validity : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Validity, Checked) {
  EXPECT_EQ(IsValidUtf8(GetParam().bytes), GetParam().valid) << GetParam().bytes;
}

INSTANTIATE_TEST_SUITE_P(Cases, Utf8Validity,
                         testing::Values(Utf8Case{"ascii", true}, Utf8Case{"Длина", true},
                                         Utf8Case{"\xE2\x84\x96", true},      // №
                                         Utf8Case{"\xF0\x9F\x98\x80", true},  // emoji
                                         Utf8Case{"\xC4\xEB", false},         // cp1251 "Дл"
                                         Utf8Case{"\xD0", false},             // cut short
                                         Utf8Case{"\xC0\xAF", false},         // overlong
                                         Utf8Case{"\xED\xA0\x80", false},     // surrogate
                                         Utf8Case{"\xF4\x90\x80\x80", false}  // beyond Unicode
                                         ),
                         [](const testing::TestParamInfo<Utf8Case>& info) {
                           return "case" + std::to_string(info.index);
                         });

// The one rule of every reader: the mark means UTF-8; without it UTF-8 when valid, else
// Windows-1251 as a whole; what is no text is refused naming its line, lines ending in CR,
// LF or CRLF alike.
TEST(TextEncoding, DecodeTextFileTakesUtf8OrWindows1251AndRefusesWhatIsNoText) {
  struct Case {
    std::string bytes;
    std::string text;   // when read
    std::string error;  // the start of the refusal otherwise
  };
  const Case cases[] = {
      {"\xEF\xBB\xBF"
       "Длина",
       "Длина", ""},
      {"Длина", "Длина", ""},
      {"\xC4\xEB\xE8\xED\xE0", "Длина", ""},
      {"a\tb\r\nc\rd\n", "a\tb\r\nc\rd\n", ""},
      {"\xEF\xBB\xBF\xEF\xBB\xBF"
       "x",
       "\xEF\xBB\xBF"
       "x",
       ""},
      {"\xEF\xBB\xBF"
       "Длина;Метка\r\n1;2\r\n1000;A\xFF\r\n",
       "", "Строка 3: файл начинается с метки UTF-8, но байт 0xFF не в кодировке UTF-8"},
      {"\xEF\xBB\xBF"
       "\xC4\xEB",
       "", "Строка 1: файл начинается с метки UTF-8, но байт 0xC4"},
      {"a\r\rb\x07", "", "Строка 3: управляющий символ U+0007"},
      {"x\nРаз\x01", "", "Строка 2: управляющий символ U+0001"},
      {std::string("a;b\r\n\0", 6), "", "Строка 2: управляющий символ U+0000"},
      {"ok\n\xC2\x85", "", "Строка 2: управляющий символ U+0085"},
      {"ok\n\x7F", "", "Строка 2: управляющий символ U+007F"},
      // No workbook can hold these two, so no reader hands them on.
      {"ok\n\xEF\xBF\xBF", "", "Строка 2: символ U+FFFF, которого не бывает в тексте"},
      {"\xEF\xBB\xBF"
       "a\xEF\xBF\xBE",
       "", "Строка 1: символ U+FFFE, которого не бывает"},
      {"ok \xEF\xBF\xBD \xEF\xBE\xBF", "ok \xEF\xBF\xBD \xEF\xBE\xBF", ""},
      {"\xC4\n\x98", "", "Строка 2: байт 0x98 — файл не в кодировке UTF-8 и не в Windows-1251"},
      {"\xC4\n\r\n\x1B", "", "Строка 3: управляющий символ U+001B"},
      {std::string("\xFF\xFE"
                   "a\0b\0",
                   6),
       "", "Файл в кодировке UTF-16"},
  };
  for (const Case& c : cases) {
    const Expected<std::string> decoded = DecodeTextFile(c.bytes);
    if (c.error.empty()) {
      ASSERT_TRUE(decoded.Ok()) << c.bytes << ": " << decoded.Error();
      EXPECT_EQ(*decoded, c.text);
      EXPECT_TRUE(IsValidUtf8(*decoded));
    } else {
      ASSERT_FALSE(decoded.Ok()) << c.bytes;
      EXPECT_EQ(decoded.Error().rfind(c.error, 0), 0u) << decoded.Error();
    }
  }
  EXPECT_EQ(StripUtf8Bom("\xEF\xBB\xBFx"), "x");
  EXPECT_EQ(StripUtf8Bom("x"), "x");
}

// Whatever bytes come, what is read is UTF-8 free of control characters but tab and line ends.
TEST(TextEncoding, NoDecodedTextHoldsAControlCharacter) {
  for (int first = 0; first < 256; ++first) {
    for (const int second : {0x41, 0x85, 0x98, 0xA0, 0xFF}) {
      for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
        const std::string bytes =
            mark + "x" + static_cast<char>(first) + static_cast<char>(second) + "\r\n";
        const Expected<std::string> decoded = DecodeTextFile(bytes);
        if (!decoded) continue;
        EXPECT_TRUE(IsValidUtf8(*decoded)) << first << " " << second;
        EXPECT_EQ(FindControlCharacter(*decoded), std::string::npos) << first << " " << second;
      }
    }
  }
}

}  // namespace
