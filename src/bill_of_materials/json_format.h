#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "bill_of_materials/bill.h"

// The saved list (docs/bill-of-materials-format.md): inputs and last prices only; the results
// are recomputed when the list is read.

inline constexpr const char* kBillFormatName = "metal-calculator-bill-of-materials";
inline constexpr int kBillFormatVersion = 1;

std::string WriteBillJson(const BillOfMaterials& bill);

struct BillReadResult {
  std::optional<BillOfMaterials> bill;  // all of it, or nothing
  std::string error;                    // why there is none, in Russian
};

BillReadResult ReadBillJson(std::string_view text);
