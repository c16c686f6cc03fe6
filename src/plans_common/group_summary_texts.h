#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/decimal_text.h"

// Pieces of a group's summary lines, alike for bars and sheets.

// ", 12,5 кг, 1 234,56 руб." for the mass and the cost that are known; empty for neither.
std::string MassAndCostText(std::optional<std::int64_t> grams, std::optional<std::int64_t> kopecks);

// "Деловой остаток: нет", or each kept size times its count with the total and its mass in
// brackets. `sizeText` gives an offcut's size as the line shows it.
template <class Offcut, class SizeText>
std::string KeptOffcutsText(const std::vector<Offcut>& offcuts, SizeText sizeText,
                            const std::string& total, std::optional<std::int64_t> grams) {
  if (offcuts.empty()) return "Деловой остаток: нет";
  std::string text = "Деловой остаток: ";
  for (std::size_t i = 0; i < offcuts.size(); ++i) {
    if (i > 0) text += ", ";
    text += sizeText(offcuts[i]) + " × " + IntegerText(offcuts[i].count);
  }
  return text + " (всего " + total + MassAndCostText(grams, std::nullopt) + ")";
}
