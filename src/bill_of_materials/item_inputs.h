#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bill_of_materials/pages.h"

class TForm3;

// What the user chose and typed for one row, exactly as on the page; results are derived.
struct ItemInputs {
  Page page = Page::RoundTube;
  std::string profile;  // selected item text of the material or profile list
  std::string family;   // I-beam family text; empty on other pages
  int mode = 0;         // radio item; 0 on single-mode pages
  // The mode's source fields only, by field name, in page order.
  std::vector<std::pair<std::string, std::string>> sizes;
  std::string count;
  std::optional<std::int64_t> pricePerTonneKopecks;

  // The typed text of that size field, or null when absent.
  const std::string* Size(std::string_view name) const;

  friend bool operator==(const ItemInputs& a, const ItemInputs& b) {
    return a.page == b.page && a.profile == b.profile && a.family == b.family && a.mode == b.mode &&
           a.sizes == b.sizes && a.count == b.count &&
           a.pricePerTonneKopecks == b.pricePerTonneKopecks;
  }
  friend bool operator!=(const ItemInputs& a, const ItemInputs& b) { return !(a == b); }
};

// The page's current profile, mode, source sizes and count; no price.
ItemInputs CaptureInputs(const TForm3& form, Page page);

// What rows are grouped and priced by: the material name on material pages (shared between
// them), and page plus grade (plus family) on the catalogue pages, whose grades overlap.
std::string GroupName(const ItemInputs& inputs);

// Empty when the sizes are exactly the mode's source fields (in any order) and the mode exists;
// else a message saying what is wrong.
std::string CheckShape(const ItemInputs& inputs);
