#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "bill_of_materials/item_inputs.h"

// What one row shows. Every number comes from the page's own calculation core, so the row
// shows exactly what the page would after the same choices and typing.
struct ItemResult {
  std::string error;           // the first error box, or why there is no result; empty when fine
  std::string volume;          // cm3, as the page shows it
  std::string mass;            // kg, as the page shows it
  std::int64_t grams = 0;      // the shown mass, exactly
  std::string massPerMetre;    // linear pages: the page's mass for length 1 and count 1
  std::string metresPerTonne;  // 1000 / mass of one metre, three decimals; empty if not > 0
  std::optional<std::int64_t> costKopecks;  // when a price is set
  std::string notice;  // something the reader should know about a good row, or empty
  // The size the page derived from the typed ones (a tube's wall, say); empty when none. The
  // row's trade name is built from it and the inputs when shown (RowName).
  std::string derivedSize;

  bool Ok() const { return error.empty(); }
  friend bool operator==(const ItemResult& a, const ItemResult& b) {
    return a.error == b.error && a.volume == b.volume && a.mass == b.mass && a.grams == b.grams &&
           a.massPerMetre == b.massPerMetre && a.metresPerTonne == b.metresPerTonne &&
           a.costKopecks == b.costKopecks && a.notice == b.notice && a.derivedSize == b.derivedSize;
  }
};

// Computes the row as the page would after picking its family, profile and mode and typing its
// sizes and count into emptied fields: the first error box is the row's error, said in Russian.
// A size or count not above zero is an error too: the page shows a result for it, but no buyer
// orders such a piece.
ItemResult ComputeItem(const ItemInputs& inputs);
