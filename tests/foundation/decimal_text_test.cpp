/*
 * Runs tables of texts and numbers through the decimal helpers, which keep amounts as scaled
 * 64-bit integers: kopecks for money, thousandths for masses and lengths. The tables lean on the
 * edges, where a result still fits in int64 or just fails to, and where a half is rounded. An
 * empty optional stands for text or a result that is refused.
 */
#include "foundation/decimal_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// The value is a count of units of the last decimal: 1470 with six decimals is 0,001470, zeros
// kept. The minus must survive a zero whole part, as in -0,05, and kMin has no positive
// counterpart in int64, so it cannot simply be negated first.
TEST(DecimalText, FixedAndMoneyTexts) {
  struct Case {
    std::int64_t value;
    int decimals;
    const char* text;
  };
  const Case cases[] = {
      {0, 2, "0,00"},
      {5, 2, "0,05"},
      {123456, 2, "1234,56"},
      {-5, 2, "-0,05"},
      {-123456, 3, "-123,456"},
      {1470, 6, "0,001470"},
      {42, 0, "42"},
      {kMax, 2, "92233720368547758,07"},
      {kMin, 2, "-92233720368547758,08"},
  };
  for (const Case& c : cases) EXPECT_EQ(FixedText(c.value, c.decimals), c.text);
  EXPECT_EQ(MoneyText(100), "1,00");
  EXPECT_EQ(IntegerText(-17), "-17");
}

// One or two decimals are taken, three refused. A plain, no-break or narrow no-break space may
// stand singly between digits, but two in a row are refused. The literal with no-break spaces is
// split because a hex escape would swallow the digits after it.
TEST(DecimalText, ParsePrice) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> kopecks;
  };
  const Case cases[] = {
      {"1234", 123400},
      {"1234,5", 123450},
      {"1234,56", 123456},
      {"1 234,56", 123456},
      {"1\xC2\xA0"
       "234\xE2\x80\xAF"
       "567",
       123456700},
      {"  85000 ", 8500000},
      {"0,01", 1},
      {"0", 0},
      {"92233720368547758,07", kMax},
      {"92233720368547758,08", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"1234,567", std::nullopt},
      {"-5", std::nullopt},
      {"+5", std::nullopt},
      {"", std::nullopt},
      {" ", std::nullopt},
      {",5", std::nullopt},
      {"5,", std::nullopt},
      // A full stop is a decimal sign as the comma is, never a group mark.
      {"1.5", 150},
      {"92500.50", 9250050},
      {"1 234.56", 123456},
      {"1.234,5", std::nullopt},
      {"1,5.5", std::nullopt},
      {"1.234", std::nullopt},
      {"5.", std::nullopt},
      {".5", std::nullopt},
      {"12a", std::nullopt},
      {"1  234", std::nullopt},
      {" 1 234 ,5", std::nullopt},
      {"1e3", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParsePrice(c.text), c.kopecks) << c.text;
}

// Stricter than ParsePrice about marks, with no group spaces and no full stop, but a minus and an
// exponent are read. 1E-3 is exactly one thousandth; 0,0001 is finer than that and refused; 1E16
// would need 10^19 thousandths, beyond int64.
TEST(DecimalText, ShownThousandths) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> thousandths;
  };
  const Case cases[] = {
      {"0,735", 735},
      {"1234", 1234000},
      {"-0,055", -55},
      {"0", 0},
      {"94,2", 94200},
      {"1,23456789012346E15", 1234567890123460000},
      {"9223372036854775,807", kMax},
      {"9223372036854775,808", std::nullopt},
      {"1E16", std::nullopt},
      {"0,0001", std::nullopt},
      {"1E-3", 1},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"1,", std::nullopt},
      {",5", std::nullopt},
      {"1 000", std::nullopt},
      {"1.5", std::nullopt},
      {"1E", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ShownThousandths(c.text), c.thousandths) << c.text;
}

// The cost is grams * price / 1 000 000, the price being for a tonne: 735 * 8 500 000 gives
// 6247,5, hence 6248. The product may exceed int64 while the quotient still fits, as with kMax * 1
// 000 000.
TEST(DecimalText, RowCostRoundsHalfAwayFromZeroOnce) {
  struct Case {
    std::int64_t grams;
    std::int64_t price;
    std::optional<std::int64_t> cost;
  };
  const Case cases[] = {
      {735, 8'500'000, 6248},  // 6247,5 exactly: up
      {1, 499'999, 0},         // 0,499999
      {1, 500'000, 1},         // 0,5
      {1, 500'001, 1},
      {3, 1'500'000, 5},                   // 4,5
      {1'234'000, 8'500'000, 10'489'000},  // exact
      {-1, 500'000, -1},                   // a negative mass rounds away from zero too
      {0, kMax, 0},
      {9'000'000'000'000'000'000, 1'000'000, 9'000'000'000'000'000'000},
      {kMax, 1'000'000, kMax},
      {kMax, 1'000'001, std::nullopt},  // beyond int64, not wrapped
      {kMax, kMax, std::nullopt},
      {kMin, kMax, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(IntegerText(c.grams) + " x " + IntegerText(c.price));
    EXPECT_EQ(RowCostKopecks(c.grams, c.price), c.cost);
  }
}

// The result is 10^9 / gramsPerMetre: 1000 g/m gives 1 000 000 thousandths, or 1000 m.
TEST(DecimalText, MetresPerTonne) {
  struct Case {
    std::int64_t gramsPerMetre;
    std::optional<std::int64_t> thousandths;
  };
  const Case cases[] = {
      {1000, 1'000'000},  {735, 1'360'544},                     // 1360,5442
      {3, 333'333'333},   {16, 62'500'000},  {400'000'000, 3},  // 2,5 thousandths: half up
      {2'000'000'000, 1},                                       // 0,5
      {2'000'000'001, 0}, {0, std::nullopt}, {-735, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MetresPerTonneThousandths(c.gramsPerMetre), c.thousandths)
        << IntegerText(c.gramsPerMetre);
  }
}

}  // namespace
