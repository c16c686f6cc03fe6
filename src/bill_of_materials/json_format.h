#pragma once

#include <string>
#include <string_view>

#include "bill_of_materials/bill.h"
#include "foundation/expected.h"

// The saved list (docs/bill-of-materials-format.md): inputs and last prices only; the results
// are recomputed when the list is read. Version 2 names each profile by its place in its list
// as well as by its text; version 3 adds the VAT settings and the parties. Older files, which
// lack them (and version 1's places), still open.

inline constexpr const char* kBillFormatName = "metal-calculator-bill-of-materials";
inline constexpr int kBillFormatVersion = 3;

std::string WriteBillJson(const BillOfMaterials& bill);

// All of the list, or nothing with a Russian message saying why.
Expected<BillOfMaterials> ReadBillJson(std::string_view text);
