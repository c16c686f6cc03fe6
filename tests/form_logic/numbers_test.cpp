#include "form_logic/numbers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "form_logic/calc_error.h"

namespace {

const std::string kOverflow = "Floating point overflow";
const std::string kInvalid = "Invalid floating point operation";

std::string ConversionMessage(const std::string& text) {
  return "'" + text + "' is not a valid floating point value";
}

// The message of the CalcError that the call throws, or "" when it returns normally.
template <typename Call>
std::string ErrorOf(Call call) {
  try {
    call();
  } catch (const CalcError& error) {
    return error.what();
  }
  return "";
}

// ---------------------------------------------------------------------------------------------
// Text to number

TEST(ConvertText, AcceptsTheNumberSyntaxWithItsExtendedValue) {
  // With at most 19 digits and a power of ten up to 10^27 both operands are exact, so the one
  // extended division rounds like the compiler's correctly rounded long double literal.
  struct Case {
    std::string text;
    Extended value;
  };
  const std::vector<Case> cases = {
      {"12", 12},
      {"12,5", 12.5L},
      {" 7 ", 7},
      {"    7", 7},
      {"7    ", 7},
      {"+5", 5},
      {"-5", -5},
      {"  -0,25  ", -0.25L},
      {",", 0},
      {",5", 0.5L},
      {"5,", 5},
      {"-,5", -0.5L},
      {"+,", 0},
      {"0012", 12},
      {"1e3", 1000},
      {"1E3", 1000},
      {"1e+3", 1000},
      {"1e3  ", 1000},
      {"1e-3", 0.001L},
      {"1,5e-3", 0.0015L},
      {"12,5E2", 1250},
      {"1,e3", 1000},    // empty fraction before the exponent
      {",e3", 0},        // the lone comma is a number, so an exponent may follow
      {"1e0003", 1000},  // leading zeros keep the exponent below 500
      {"0,1", 0.1L},     // extended, not the double 0.1
      {"-0,1", -0.1L},
      {"2,00005", 2.00005L},
      {"123456789012345678", 123456789012345678.0L},
      {"18446744073709551615", 18446744073709551615.0L},  // 2^64 - 1: still exact
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    EXPECT_EQ(ConvertText(c.text), c.value);
  }
  EXPECT_NE(ConvertText("0,1"), static_cast<Extended>(0.1)) << "value went through a double";
}

TEST(ConvertText, RejectsOtherTextsNamingTheWholeText) {
  const std::vector<std::string> texts = {
      "",
      " ",
      "+",
      "-",
      "+-1",
      "--1",
      "E5",
      "e5",
      "1E",
      "1e",
      "1e+",
      "1e-",
      "12=",
      "=",
      "1,2,3",
      "7 a",
      "\t7",  // only U+0020 counts as a space
      "7\t",
      "\xC2\xA0"
      "7",  // no-break space
      "1 2",
      "- 5",
      "1 e3",
      "1e 3",
      "1.5",  // the decimal separator is the comma whatever the locale
      "1e3,5",
      "1e3e3",
      "0x1A",
      "inf",
      "nan",
      "1e5000",  // the fourth exponent digit is left unread once 500 is reached
      "1e-5000",
      "1e5001",
      "1e4999",  // read in full, but beyond the extended range
      "1e4933",
      "1,1898e4932",
      "-1e4933",
      "1" + std::string(4933, '0'),  // the digits alone leave the extended range
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE("text \"" + text.substr(0, 20) + "\"");
    EXPECT_EQ(ErrorOf([&] { ConvertText(text); }), ConversionMessage(text));
    EXPECT_EQ(ErrorOf([&] { ConvertToDouble(text); }), ConversionMessage(text));
  }
}

TEST(ConvertText, LargeExponentsConvertInsideTheExtendedRange) {
  const Extended e500 = ConvertText("1e500");
  EXPECT_TRUE(std::isfinite(e500));
  // How a power beyond 10^27 is rounded to extended is not fixed; it must agree to double
  // precision.
  EXPECT_NEAR(static_cast<double>(e500 / 1e500L), 1.0, 1e-18);
  EXPECT_EQ(ConvertText("1e0000000000500"), e500);  // zeros do not raise the exponent
  const Extended minusE500 = ConvertText("-1e-500");
  EXPECT_NEAR(static_cast<double>(minusE500 / -1e-500L), 1.0, 1e-18);
  // The upper end of the extended range is 1.18973e4932 ("1,1898e4932" fails).
  EXPECT_NEAR(static_cast<double>(ConvertText("1,1897e4932") / 1.1897e4932L), 1.0, 1e-18);
}

TEST(ConvertToDouble, ValuesBeyondDoubleConvertButOverflowWhenStored) {
  const std::vector<std::string> texts = {
      "1e309",
      "-1e309",
      "1e500",
      "1e4932",
      "1,797693134862316e308",  // above DBL_MAX + half an ulp (1.79769313486231590772...e308)
      "1" + std::string(4932, '0'),
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE("text \"" + text.substr(0, 25) + "\"");
    EXPECT_TRUE(std::isfinite(ConvertText(text)));
    EXPECT_EQ(ErrorOf([&] { ConvertToDouble(text); }), kOverflow);
    EXPECT_EQ(ErrorOf([&] { StoreDouble(ConvertText(text)); }), kOverflow);
  }
  EXPECT_EQ(ConvertToDouble("1,7976931348623157e308"), DBL_MAX);
  EXPECT_EQ(ConvertToDouble("-1,7976931348623157e308"), -DBL_MAX);
}

TEST(StoreDouble, RoundsToNearestAndOverflowsOnlyPastTheLastDouble) {
  // DBL_MAX + half an ulp is a tie that rounds to the even neighbour 2^1024, i.e. overflow.
  EXPECT_EQ(StoreDouble(0x1.fffffffffffff7fep1023L), DBL_MAX);
  EXPECT_EQ(ErrorOf([] { StoreDouble(0x1.fffffffffffff8p1023L); }), kOverflow);
  EXPECT_EQ(ErrorOf([] { StoreDouble(-0x1.fffffffffffff8p1023L); }), kOverflow);
  EXPECT_EQ(ErrorOf([] { StoreDouble(std::numeric_limits<Extended>::infinity()); }), kOverflow);
  // A tie between two doubles goes to the even one.
  EXPECT_EQ(StoreDouble(1 + 0x1p-53L), 1.0);
  EXPECT_EQ(StoreDouble(1 + 0x3p-53L), 1 + 0x1p-51);
}

TEST(CheckedExtended, PassesFiniteValuesAndRaisesForTheOthers) {
  EXPECT_EQ(CheckedExtended(-2.5L), -2.5L);
  EXPECT_EQ(ErrorOf([] { CheckedExtended(std::numeric_limits<Extended>::infinity()); }), kOverflow);
  EXPECT_EQ(ErrorOf([] { CheckedExtended(-std::numeric_limits<Extended>::infinity()); }),
            kOverflow);
  EXPECT_EQ(ErrorOf([] { CheckedExtended(std::numeric_limits<Extended>::quiet_NaN()); }), kInvalid);
}

// The value is rounded twice: to extended by the division, then to double by the store. These
// texts lie just beyond a midpoint between two doubles, closer to it than half an extended ulp
// (2^-12 of a double ulp), so the division lands exactly on the midpoint and the store's tie to
// even picks the other neighbour than a correctly rounded conversion would. The pairs of
// doubles were worked out with exact rational arithmetic:
//   7,43118015954833 lies 0.500216 double ulps above 0x1.db9874aafc6ccp+2 (even);
//   1,33087994189587 lies just below the midpoint above 0x1.54b48c41585b3p+0 (odd).
TEST(ConvertToDouble, RoundsToExtendedFirstThenToDouble) {
  struct Case {
    std::string text;
    Extended digits;
    Extended powerOfTen;
    double twiceRounded;
    double correctlyRounded;
  };
  const std::vector<Case> cases = {
      {"7,43118015954833", 743118015954833.0L, 1e14L, 0x1.db9874aafc6ccp+2, 0x1.db9874aafc6cdp+2},
      {"1,33087994189587", 133087994189587.0L, 1e14L, 0x1.54b48c41585b4p+0, 0x1.54b48c41585b3p+0},
      {"-7,43118015954833", -743118015954833.0L, 1e14L, -0x1.db9874aafc6ccp+2,
       -0x1.db9874aafc6cdp+2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    // Both operands are exact, so one extended division and one store give the reference.
    const double reference = static_cast<double>(c.digits / c.powerOfTen);
    ASSERT_EQ(reference, c.twiceRounded);
    ASSERT_NE(c.twiceRounded, c.correctlyRounded);
    EXPECT_EQ(ConvertToDouble(c.text), c.twiceRounded);
  }
}

// ---------------------------------------------------------------------------------------------
// Number to text

TEST(ShownValue, RoundsAStoredDoubleToThousandthsOnTheExactProduct) {
  struct Case {
    double value;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {0, "0"},
      {2, "2"},
      {100, "100"},
      {0.785, "0,785"},
      {1.2345, "1,234"},  // the double is slightly below 1.2345
      {1234.5678, "1234,568"},
      {-1.5, "-1,5"},
      {2.5, "2,5"},
      // Doubles just above a half-thousandth: 0.5000000000000000104 and 2.500000000000000052
      // thousandths exactly, so they round up though a double product would be a tie.
      {0.0005, "0,001"},
      {0.0025, "0,003"},
      {0.0125, "0,013"},  // the double is above 0.0125
      {0.0375, "0,037"},  // the double is below 0.0375: 37.4999999999999986 thousandths
      {0.0004, "0"},
      {0.0006, "0,001"},
      {-0.0004, "0"},  // the integer zero has no sign
      {-0.0005, "-0,001"},
      // Multiples of 1/16 are exact ties; they go to the even thousandth.
      {0.0625, "0,062"},
      {0.1875, "0,188"},
      {-0.3125, "-0,312"},
      {1000.4375, "1000,438"},
      // At most 15 significant digits are shown.
      {123456789012.345, "123456789012,345"},
      {1234567890123.4567, "1234567890123,46"},
      {999999999999999, "999999999999999"},
      // More than 15 integer digits: scientific notation.
      {1e15, "1E15"},
      {5e15, "5E15"},
      {1234567890123456, "1,23456789012346E15"},
      {-1234567890123456, "-1,23456789012346E15"},
      // 9223372036854774 * 1000 < 2^63 = 9223372036854775808: the largest double inside.
      {9223372036854774, "9,22337203685477E15"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("value " + FormatGeneral(c.value));
    EXPECT_EQ(ShownValue(c.value), c.shown);
  }
}

TEST(ShownValue, ProductsBeyondTheInt64RangeAreAnInvalidOperation) {
  // 9223372036854776 is the next double after 9223372036854774; times 1000 it passes 2^63.
  for (double value : {9223372036854776.0, -9223372036854776.0, 1e16, -1e16, 1e300, DBL_MAX}) {
    SCOPED_TRACE("value " + FormatGeneral(value));
    EXPECT_EQ(ErrorOf([&] { ShownValue(value); }), kInvalid);
  }
}

// For an extended value the product with 1000 is rounded to extended before it is rounded to
// an integer, so it can land exactly on a tie that the exact product would not be.
TEST(ShownValue, RoundsTheProductOfAnExtendedValueToExtendedFirst) {
  struct Case {
    Extended value;
    std::string shown;
  };
  const std::vector<Case> cases = {
      // 1.2345L is above 1.2345 by less than half an extended ulp of the product: the product
      // becomes exactly 1234.5 and goes to the even 1234 (the exact product would give 1235).
      {1.2345L, "1,234"},
      // Likewise 0.0125L, above 0.0125: the product is exactly 12.5, so 12.
      {0.0125L, "0,012"},
      // The nearest extended to 2^63/1000 times 1000 rounds to 2^63 - 0.5, a tie whose even
      // side is 2^63: outside. Negated, the even side is -2^63, which an int64 holds.
      {-9223372036854775.808L, "-9,22337203685478E15"},
      // Its predecessor gives 2^63 - 1.5, which goes to 2^63 - 2.
      {0x8.3126e978d4fdf3ap+50L, "9,22337203685478E15"},
      {2.0L / 3, "0,667"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("value " + FormatGeneral(c.value));
    EXPECT_EQ(ShownValue(c.value), c.shown);
  }
  EXPECT_EQ(ErrorOf([] { ShownValue(9223372036854775.808L); }), kInvalid);
  EXPECT_EQ(ErrorOf([] { ShownValue(1e4000L); }), kInvalid);
}

TEST(FormatGeneral, WritesFifteenSignificantDigitsWithoutRounding) {
  struct Case {
    Extended value;
    std::string text;
  };
  const std::vector<Case> cases = {
      {0, "0"},
      {2, "2"},
      {6.5, "6,5"},
      {2.00005, "2,00005"},
      {-2.00005, "-2,00005"},
      {0.1, "0,1"},
      {0.1 + 0.2, "0,3"},  // 0.30000000000000004: the 17th digit is dropped
      {1234.5678, "1234,5678"},
      {0.0005, "0,0005"},
      {2.0 / 3, "0,666666666666667"},  // 16th digit 6 rounds up
      {-1.0 / 3, "-0,333333333333333"},
      {2.0L / 3, "0,666666666666667"},
      {0.1L, "0,1"},
      {1234567890.123456, "1234567890,12346"},
      {123456789012345.6, "123456789012346"},
      {0.99999999999999989, "1"},  // rounding up carries into a new leading digit
      // Fixed down to 0.00001 in magnitude, scientific below.
      {0.00005, "0,00005"},
      {0.00001, "0,00001"},
      {-0.00001, "-0,00001"},
      {0.000012345, "0,000012345"},
      {9.99e-6, "9,99E-6"},
      {1e-6, "1E-6"},
      {5e-7, "5E-7"},
      {-5e-7, "-5E-7"},
      {1.5e-7, "1,5E-7"},
      {1e-300, "1E-300"},
      // Fixed up to 15 integer digits, scientific with more.
      {999999999999999, "999999999999999"},
      {-999999999999999, "-999999999999999"},
      {999999999999999.9, "1E15"},  // 15 digits round up to 16
      {1e15, "1E15"},
      {1e16, "1E16"},
      {-1e16, "-1E16"},
      {1.5e16, "1,5E16"},
      {12345678901234567890.0, "1,23456789012346E19"},
      {1e100, "1E100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("expected " + c.text);
    EXPECT_EQ(FormatGeneral(c.value), c.text);
  }
}

TEST(FormatGeneral, NonFiniteValuesRaiseTheirErrors) {
  EXPECT_EQ(ErrorOf([] { FormatGeneral(std::numeric_limits<Extended>::infinity()); }), kOverflow);
  EXPECT_EQ(ErrorOf([] { FormatGeneral(std::numeric_limits<Extended>::quiet_NaN()); }), kInvalid);
}

// ---------------------------------------------------------------------------------------------
// Error box

TEST(ErrorBoxText, AppendsAFullStopOnlyAfterACharacterThatSortsAfterIt) {
  struct Case {
    std::string message;
    std::string box;
  };
  const std::vector<Case> cases = {
      {ConversionMessage("12="), "'12=' is not a valid floating point value."},
      {ConversionMessage(" 1 "), "' 1 ' is not a valid floating point value."},
      {kOverflow, "Floating point overflow."},
      {kInvalid, "Invalid floating point operation."},
      {"Done.", "Done."},
      {"Stop!", "Stop!"},
      {"size (mm)", "size (mm)"},
      {"a,", "a,"},
      {"a-", "a-"},
      {"'", "'"},
      {"a/", "a/."},  // '/' is the first character after '.'
      {"x9", "x9."},
      {"Ошибка", "Ошибка."},  // non-ASCII letters sort after '.'
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("message \"" + c.message + "\"");
    EXPECT_EQ(ErrorBoxText(c.message), c.box);
  }
}

}  // namespace

// The shown value's text comes from its thousandths; it must be the general format of the
// rounded quotient, on both sides of the 15 digits the format can show exactly.
TEST(ShowTest, TextIsTheGeneralFormatOfTheRoundedThousandths) {
  std::mt19937_64 random(15);
  for (int i = 0; i < 200000; ++i) {
    const int digits = static_cast<int>(random() % 19);  // up to 10^18 thousandths
    std::uint64_t limit = 1;
    for (int d = 0; d < digits; ++d) limit *= 10;
    auto k = static_cast<std::int64_t>(random() % limit);
    if (random() % 2) k = -k;
    const Extended value = static_cast<Extended>(k) / 1000;
    const ShownNumber shown = ShownNumberOf(value);
    ASSERT_EQ(shown.thousandths, k);
    ASSERT_EQ(shown.text, FormatGeneral(value)) << k;
  }
}

// The general format by its definition: 18 significant digits of the exact value, rounded
// half up to 15, trailing zeros dropped; only the digits and exponent are compared.
std::pair<std::string, int> GeneralDigits(long double value) {
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                 std::chars_format::scientific, 17)
                       .ptr;
  const std::string text(buffer, end);
  const std::size_t mark = text.find('e');
  std::string digits = text.substr(0, 1) + text.substr(2, mark - 2);
  int exponent = std::stoi(text.substr(mark + 1));
  const bool up = digits[15] >= '5';
  digits.resize(15);
  if (up) {
    int k = 14;
    while (k >= 0 && digits[static_cast<std::size_t>(k)] == '9')
      digits[static_cast<std::size_t>(k--)] = '0';
    if (k >= 0) {
      ++digits[static_cast<std::size_t>(k)];
    } else {
      digits = "1" + digits.substr(0, 14);
      ++exponent;
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return {digits, exponent};
}

// The digits and exponent a general-format text shows.
std::pair<std::string, int> ShownDigits(const std::string& text) {
  std::string mantissa = text;
  int exponent = 0;
  if (const std::size_t e = text.find('E'); e != std::string::npos) {
    mantissa = text.substr(0, e);
    exponent = std::stoi(text.substr(e + 1));
  }
  if (!mantissa.empty() && mantissa[0] == '-') mantissa.erase(0, 1);
  const std::size_t comma = mantissa.find(',');
  std::string digits = mantissa.substr(0, comma);
  const int integerDigits = static_cast<int>(digits.size());
  if (comma != std::string::npos) digits += mantissa.substr(comma + 1);
  std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return {"0", 0};
  int position = integerDigits - 1 - static_cast<int>(first);
  digits.erase(0, first);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  if (text.find('E') != std::string::npos) position = exponent;
  return {digits, position};
}

// Doubles take a faster road to their digits; it must end where the definition does, also for
// values whose shortest decimal has 15, 16 or 17 digits.
TEST(FormatGeneralTest, DoublesGiveTheDigitsOfTheDefinition) {
  std::mt19937_64 random(2026);
  for (int i = 0; i < 300000; ++i) {
    double value;
    if (i % 3 == 0) {
      const std::uint64_t bits = random();
      std::memcpy(&value, &bits, sizeof value);
      if (!std::isfinite(value) || value == 0) continue;
    } else {
      // Decimals of 13 to 17 digits, as derived sizes and divided inputs are.
      const int digits = 13 + static_cast<int>(random() % 5);
      std::uint64_t mantissa = random() % 100000000000000000ULL;
      for (int d = digits; d < 17; ++d) mantissa /= 10;
      value = static_cast<double>(mantissa) * std::pow(10.0, static_cast<int>(random() % 30) - 20);
      if (value == 0) continue;
    }
    const std::string text = FormatGeneral(value);
    ASSERT_EQ(ShownDigits(text), GeneralDigits(value)) << text;
    ASSERT_EQ(text[0] == '-', value < 0) << text;
  }
}
