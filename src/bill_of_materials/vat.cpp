/*
 * Computes the tax on a sum in kopecks and words its captions. The arithmetic runs in 128 bits on
 * the magnitude, and the sign and the range are dealt with afterwards.
 */
#include "bill_of_materials/vat.h"

#include <limits>

#include "foundation/decimal_text.h"

namespace {

using Wide = __int128;

// numerator / denominator for numerator >= 0, denominator > 0, rounded half up.
Wide RoundedHalfUp(Wide numerator, Wide denominator) {
  // Adding half the denominator before the division rounds up from one half: 5 / 2 gives (10 + 2)
  // / 4 = 3.
  return (numerator * 2 + denominator) / (denominator * 2);
}

}  // namespace

std::optional<VatTotals> ComputeVat(std::int64_t sumKopecks, const VatSettings& settings) {
  if (settings.percent < 0 || settings.percent > kMaxVatPercent) return std::nullopt;
  const Wide sum = sumKopecks;
  // Rounding the magnitude makes a negative sum mirror the positive one. Widening first lets even
  // the lowest int64 be negated.
  const Wide magnitude = sum < 0 ? -sum : sum;
  const Wide rate = settings.percent;
  // Within the sum: sum × p / (100 + p); on top: sum × p / 100.
  Wide vat = settings.pricesIncludeVat ? RoundedHalfUp(magnitude * rate, 100 + rate)
                                       : RoundedHalfUp(magnitude * rate, 100);
  if (sum < 0) vat = -vat;
  // For 12000 at 20 %, included tax is 240000 / 120 = 2000 and 12000 is payable; added tax is 2400
  // and 14400 is payable.
  const Wide payable = settings.pricesIncludeVat ? sum : sum + vat;
  constexpr Wide kMax = std::numeric_limits<std::int64_t>::max();
  constexpr Wide kMin = std::numeric_limits<std::int64_t>::min();
  if (payable > kMax || payable < kMin) return std::nullopt;
  return VatTotals{sumKopecks, static_cast<std::int64_t>(vat), static_cast<std::int64_t>(payable)};
}

std::string VatCaption(const VatSettings& settings) {
  const std::string rate = "НДС " + IntegerText(settings.percent) + " %";
  return settings.pricesIncludeVat ? "в т. ч. " + rate : rate;
}

std::string PricesCaption(const VatSettings& settings) {
  return settings.pricesIncludeVat ? "Цены с НДС" : "Цены без НДС";
}
