#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bill_of_materials/bill.h"
#include "cutting_plan/cut_model.h"

// The bill's linear rows gathered into cutting jobs: rows of the same page, material or
// profile, mode and cross-section (every size but the length, as typed) form one group, whose
// pieces are the rows' lengths times their counts.

// A length typed in metres ("1,45") in tenths of a millimetre, exactly: digits with at most one
// decimal comma, positive, a whole number of tenths of a millimetre (at most four decimals
// that are not zero), at most 1000 km. Fails with a Russian reason.
Expected<Tenths> MetresToTenths(std::string_view metres);
// The length in metres as the page takes it: 60000 is "6", 14505 is "1,4505".
std::string TenthsToMetresText(Tenths length);

// A row's count as the pieces it asks for: a whole number above zero, or why not in Russian.
Expected<std::int64_t> PieceCount(const std::string& text);

struct LeftOutRow {
  std::size_t row = 0;  // index in the bill
  std::string reason;   // Russian
};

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

// The price per tonne of rows cut together: the first priced row's, and when priced rows
// differ, a Russian notice naming the row whose price was taken.
struct RowsPrice {
  std::optional<std::int64_t> pricePerTonneKopecks;
  std::string notice;  // empty when the priced rows agree
};
RowsPrice SettledPrice(const BillOfMaterials& bill, const std::vector<std::size_t>& rows);

// The groups of the bill's linear rows, in the order they first appear. Rows of other pages
// are not cut and are not listed.
std::vector<BillCutGroup> BillCutGroups(const BillOfMaterials& bill);
