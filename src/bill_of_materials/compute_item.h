#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "bill_of_materials/item_inputs.h"

// What one row shows. Every number comes from a TForm3 driven through the user's actions, so
// the row shows exactly what the page would.
struct ItemResult {
  std::string error;           // the first error box, or why there is no result; empty when fine
  std::string volume;          // cm3, as the page shows it
  std::string mass;            // kg, as the page shows it
  std::int64_t grams = 0;      // the shown mass, exactly
  std::string massPerMetre;    // linear pages: the page's mass for length 1 and count 1
  std::string metresPerTonne;  // 1000 / mass of one metre, three decimals; empty if not > 0
  std::optional<std::int64_t> costKopecks;  // when a price is set

  bool Ok() const { return error.empty(); }
  friend bool operator==(const ItemResult& a, const ItemResult& b) {
    return a.error == b.error && a.volume == b.volume && a.mass == b.mass && a.grams == b.grams &&
           a.massPerMetre == b.massPerMetre && a.metresPerTonne == b.metresPerTonne &&
           a.costKopecks == b.costKopecks;
  }
};

// Builds and activates a fresh window, then picks the family, the profile and the mode, empties
// the count and the mode's source sizes, types each size and the count last, collecting the
// error boxes meanwhile; the first box is the row's error.
ItemResult ComputeItem(const ItemInputs& inputs);
