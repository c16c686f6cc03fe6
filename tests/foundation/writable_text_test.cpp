/*
 * Feeds whole and broken byte strings to WritableText and checks that what comes back is UTF-8
 * that XML can hold. The parameterised suite compares the exact output of named cases and runs the
 * function again on its own result. A sweep over byte pairs then checks only the general rules,
 * with IsValidUtf8 as the judge in both.
 */
#include "foundation/writable_text.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/text_encoding.h"

namespace {

// U+FFFD in UTF-8. One stands for each byte outside a valid sequence, so the cut-short E2 84
// before "A" gives two. A well-formed character that XML forbids, such as U+FFFE with its three
// bytes, gives just one.
const std::string kFffd = "\xEF\xBF\xBD";

struct WritableCase {
  // Ends up in the test's name, so it must be unique and hold only ASCII letters, digits and
  // underscores.
  const char* name;
  // A std::string, not a C string, so that the "nul" case can carry a zero byte by giving its
  // length.
  std::string bytes;
  std::string written;
};

class Writable : public testing::TestWithParam<WritableCase> {};

TEST_P(Writable, IsUtf8ThatXmlAllows) {
  const std::string written = WritableText(GetParam().bytes);
  EXPECT_EQ(written, GetParam().written);
  EXPECT_TRUE(IsValidUtf8(written));
  EXPECT_EQ(WritableText(written), written) << "what it gives is left as it is";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Writable,
    testing::Values(WritableCase{"plain", "Косынка 600×400 №3", "Косынка 600×400 №3"},
                    WritableCase{"emoji", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
                    WritableCase{"line_ends_and_tab_stay", "a\tb\r\nc", "a\tb\r\nc"},
                    WritableCase{"empty", "", ""},
                    WritableCase{"byte_ff",
                                 "a\xFF"
                                 "b",
                                 "a" + kFffd + "b"},
                    WritableCase{"windows_1251", "\xC4\xEB", kFffd + kFffd},
                    WritableCase{"cut_short_at_the_end", "x\xD0", "x" + kFffd},
                    WritableCase{"cut_short_before_ascii",
                                 "\xE2\x84"
                                 "A",
                                 kFffd + kFffd + "A"},
                    WritableCase{"stray_continuation", "\x80\xBF", kFffd + kFffd},
                    WritableCase{"overlong", "\xC0\xAF", kFffd + kFffd},
                    WritableCase{"surrogate", "\xED\xA0\x80", kFffd + kFffd + kFffd},
                    WritableCase{"beyond_unicode", "\xF4\x90\x80\x80",
                                 kFffd + kFffd + kFffd + kFffd},
                    WritableCase{"nul", std::string("a\0b", 3), "a" + kFffd + "b"},
                    WritableCase{"control_characters", "\x01\x0B\x0C\x1B\x1F",
                                 kFffd + kFffd + kFffd + kFffd + kFffd},
                    WritableCase{"xml_noncharacters", "\xEF\xBF\xBE\xEF\xBF\xBF", kFffd + kFffd},
                    WritableCase{"replacement_stays", kFffd, kFffd}),
    [](const testing::TestParamInfo<WritableCase>& info) { return std::string(info.param.name); });

// Every byte value, alone and after a lead byte, comes out as text a writer can hold.
TEST(WritableText, AnyBytesAtAll) {
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; second += 5) {
      // The braces make a string of exactly these two bytes, zeros included; parentheses would
      // mean a count and a fill character.
      const std::string bytes{static_cast<char>(first), static_cast<char>(second)};
      const std::string written = WritableText(bytes);
      ASSERT_TRUE(IsValidUtf8(written)) << first << " " << second;
      for (const char c : written) {
        // Where char is signed, bytes from 0x80 up are negative and would count as below 0x20
        // without the cast.
        const auto byte = static_cast<unsigned char>(c);
        ASSERT_FALSE(byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r')
            << first << " " << second;
      }
    }
  }
}

}  // namespace
