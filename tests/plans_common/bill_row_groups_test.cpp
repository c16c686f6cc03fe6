/*
 * Checks the conversion between lengths typed in metres with a decimal comma and whole tenths of a
 * millimetre. Accepted texts must give exact numbers, refused ones a reason, and the last test
 * goes both ways between the two forms.
 */
#include "plans_common/bill_row_groups.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace {

TEST(MetresToTenths, ExactDecimalTexts) {
  struct Case {
    const char* text;
    Tenths tenths;
  };
  // A metre is 10'000 tenths, so "1,45" gives 14'500 and the fourth decimal is the smallest step.
  // Zeros after it do no harm, and the digits may be missing on one side of the comma.
  const Case cases[] = {
      {"1,45", 14'500}, {"6", 60'000},    {"0,0001", 1},   {"1,45000", 14'500},
      {",5", 5'000},    {"12,", 120'000}, {" 2 ", 20'000}, {"1000000", 10'000'000'000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Expected<Tenths> tenths = MetresToTenths(c.text);
    ASSERT_TRUE(tenths.Ok()) << tenths.Error();
    EXPECT_EQ(*tenths, c.tenths);
  }
}

TEST(MetresToTenths, RefusesWithAReason) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // A nonzero fifth decimal is refused, not rounded: "1,00005" would be 10'000.5 tenths. The upper
  // limit lies just above an accepted value, as 1000000 is still taken.
  const Case cases[] = {{"0", "больше нуля"},
                        {"0,00000", "больше нуля"},
                        {"1,00005", "десятой доле"},
                        {"1,23456", "десятой доле"},
                        {"1e3", "без знака и порядка"},
                        {"-1", "без знака и порядка"},
                        {"+1", "без знака и порядка"},
                        {"1.5", "без знака и порядка"},
                        {"", "без знака и порядка"},
                        {",", "без знака и порядка"},
                        {"1,2,3", "без знака и порядка"},
                        {"1000001", "слишком велика"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Expected<Tenths> tenths = MetresToTenths(c.text);
    ASSERT_FALSE(tenths.Ok());
    EXPECT_NE(tenths.Error().find(c.reason), std::string::npos) << tenths.Error();
    // The refusal quotes the text as typed, even an empty one, which shows as «».
    EXPECT_NE(tenths.Error().find(std::string("«") + c.text + "»"), std::string::npos);
  }
}

TEST(TenthsToMetresText, ReadsBackAsTheSameLength) {
  // Paired by index with the texts below. These are the shortest forms: 14'505 needs all four
  // decimals, while 60'000 loses its comma too.
  const Tenths lengths[] = {1, 10, 14'500, 14'505, 60'000, 120'000, 10'000'000'000};
  const char* texts[] = {"0,0001", "0,001", "1,45", "1,4505", "6", "12", "1000000"};
  for (std::size_t i = 0; i < std::size(lengths); ++i) {
    EXPECT_EQ(TenthsToMetresText(lengths[i]), texts[i]);
    EXPECT_EQ(*MetresToTenths(texts[i]), lengths[i]);
  }
}

}  // namespace
