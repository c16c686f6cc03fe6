#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bill_of_materials/bill.h"
#include "foundation/expected.h"

// A list the user opens: the program's JSON, or its CSV (as exported, or as a spreadsheet
// saved it), told apart by their content rather than their name.
struct OpenedBill {
  BillOfMaterials bill;
  std::vector<std::string> unreadLines;  // CSV lines that could not be read, "Строка N: ..."
  std::vector<std::string> warnings;     // CSV header cells that name no column, not read
};

Expected<OpenedBill> ReadBillFile(std::string_view bytes);
