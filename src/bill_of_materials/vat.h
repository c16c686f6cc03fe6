#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Value added tax (НДС) on the bill's sum: the rate the user sets and whether the prices typed
// already hold it. Amounts are kopecks, rounded once, half up.

struct VatSettings {
  int percent = 20;              // 0..99; 0 is a valid rate
  bool pricesIncludeVat = true;  // the prices per tonne are with VAT

  friend bool operator==(const VatSettings& a, const VatSettings& b) {
    return a.percent == b.percent && a.pricesIncludeVat == b.pricesIncludeVat;
  }
  friend bool operator!=(const VatSettings& a, const VatSettings& b) { return !(a == b); }
};

inline constexpr int kMaxVatPercent = 99;

struct VatTotals {
  std::int64_t sum = 0;      // the rows' costs added up ("Итого")
  std::int64_t vat = 0;      // the tax: within the sum, or on top of it
  std::int64_t payable = 0;  // "Всего к оплате"
};

// The tax on a sum of row costs; empty when a figure leaves int64.
std::optional<VatTotals> ComputeVat(std::int64_t sumKopecks, const VatSettings& settings);

// "в т. ч. НДС 20 %" when the prices hold the tax, "НДС 20 %" when it is added.
std::string VatCaption(const VatSettings& settings);
// "Цены с НДС" / "Цены без НДС".
std::string PricesCaption(const VatSettings& settings);
