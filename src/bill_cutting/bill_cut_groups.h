#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bill_of_materials/bill.h"
#include "cutting_plan/cut_model.h"
#include "plans_common/bill_row_groups.h"

// The bill's linear rows gathered into cutting jobs: rows of the same page, material or
// profile, mode and cross-section (every size but the length, as typed) form one group, whose
// pieces are the rows' lengths times their counts.

struct BillCutGroup {
  std::string key;    // what the rows share; equal keys, one group
  ItemInputs inputs;  // the first row's, placed; its length and count are replaced to price
  std::string title;  // page or profile, material and sizes, for people
  std::vector<PieceDemand> pieces;  // one per usable row, labelled "стр. N" (from 1)
  std::vector<std::size_t> rows;    // the usable rows, in bill order
  std::vector<LeftOutRow> leftOut;
  std::optional<std::int64_t> pricePerTonneKopecks;
  std::string priceNotice;  // why the price may not be every row's, or empty
};

// The groups of the bill's linear rows, in the order they first appear. Rows of other pages
// are not cut and are not listed.
std::vector<BillCutGroup> BillCutGroups(const BillOfMaterials& bill);
