/*
 * Checks the conversion from Windows-1251, the UTF-8 validity test and the decoding of a whole
 * file, which joins the two. Bytes that are valid UTF-8 are kept, less a leading byte order mark;
 * others are read as Windows-1251.
 */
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

// 0xC4 opens a two-byte sequence, but 0xEB is no continuation byte. C0 AF spells the slash in two
// bytes, ED A0 80 is U+D800 and F4 90 80 80 is U+110000, one past the last code point.
INSTANTIATE_TEST_SUITE_P(Cases, Utf8Validity,
                         testing::Values(Utf8Case{"ascii", true}, Utf8Case{"Длина", true},
                                         Utf8Case{"\xE2\x84\x96", true},       // №
                                         Utf8Case{"\xF0\x9F\x98\x80", true},   // emoji
                                         Utf8Case{"\xC4\xEB", false},          // cp1251 "Дл"
                                         Utf8Case{"\xD0", false},              // cut short
                                         Utf8Case{"\xC0\xAF", false},          // overlong
                                         Utf8Case{"\xED\xA0\x80", false},      // surrogate
                                         Utf8Case{"\xF4\x90\x80\x80", false}   // beyond Unicode
                                         ),
                         [](const testing::TestParamInfo<Utf8Case>& info) {
                           // GoogleTest names allow no spaces or punctuation, so the index is
                           // used.
                           return "case" + std::to_string(info.index);
                         });

TEST(TextEncoding, DecodeTextFile) {
  EXPECT_EQ(DecodeTextFile("\xEF\xBB\xBF" "Длина"), "Длина");
  EXPECT_EQ(DecodeTextFile("Длина"), "Длина");
  EXPECT_EQ(DecodeTextFile("\xC4\xEB\xE8\xED\xE0"), "Длина");
  EXPECT_EQ(StripUtf8Bom("\xEF\xBB\xBFx"), "x");
  EXPECT_EQ(StripUtf8Bom("x"), "x");
}

}  // namespace
