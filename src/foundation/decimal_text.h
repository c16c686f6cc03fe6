#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Exact decimal texts with a decimal comma, independent of the locale, and the money rules.
// Masses are carried as whole grams (thousandths of a kilogram), money as kopecks.

std::string IntegerText(std::int64_t value);

// value / 10^decimals with exactly that many decimals: FixedText(-12345, 3) is "-12,345".
std::string FixedText(std::int64_t value, int decimals);

// Kopecks as "1234,56".
std::string MoneyText(std::int64_t kopecks);

// Kopecks as a buyer reads them: "1 064 714 466,40", the groups of three digits parted by
// no-break spaces (U+00A0), so that a line is never broken inside a sum. ParsePrice reads it.
std::string GroupedMoneyText(std::int64_t kopecks);

// value / 10^decimals in digit groups: GroupedFixedText(1234567, 3) is "1 234,567".
std::string GroupedFixedText(std::int64_t value, int decimals);

// A mass as the buyer reads it wherever it is shown: kilograms to the thousandth, in digit
// groups, "1 234,500" (no unit).
std::string MassText(std::int64_t grams);
// A result text of a page in that form when it is an exact number of thousandths, else as is.
std::string ShownMassText(const std::string& shown);

// The digits of a whole number in groups of three: "100 000".
std::string GroupedIntegerText(std::int64_t value);

// A price typed by the user, in kopecks: "1234", "1234,5", "1234,56", spaces between digit
// groups allowed ("1 234,56", also no-break spaces); "1234.56" with a full stop is read
// the same. No sign, at most two decimals.
std::optional<std::int64_t> ParsePrice(std::string_view text);

// A result text as the page shows it (general format, decimal comma, maybe an exponent) in
// thousandths, when it is an exact number of thousandths within int64: "0,735" is 735.
std::optional<std::int64_t> ShownThousandths(std::string_view text);

// grams x kopecks per tonne / 10^6, rounded once, half away from zero (half up for the usual
// positive masses). Empty when the cost does not fit int64.
std::optional<std::int64_t> RowCostKopecks(std::int64_t grams, std::int64_t pricePerTonneKopecks);

// Metres in a tonne, in thousandths of a metre: 10^9 / grams per metre, rounded half up.
// Empty for a mass of one metre of zero or below, which makes no sense per tonne.
std::optional<std::int64_t> MetresPerTonneThousandths(std::int64_t gramsPerMetre);
