#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bill_of_materials/bill.h"
#include "plans_common/bill_row_groups.h"
#include "sheet_cutting/sheet_model.h"

// The bill's rows of the strip, sheet and plate page gathered into sheet-cutting jobs: rows of
// the same material and thickness (the page's "Высота", as typed) form one group, whose parts
// are the rows' length (metres) × width (the page's "Ширина", millimetres) times their counts,
// labelled with the row's number.

struct BillSheetGroup {
  std::string key;                // what the rows share; equal keys, one group
  ItemInputs inputs;              // the first usable row's, placed; its sizes are replaced to price
  std::string title;              // "Лист 10 мм, Сталь Ст 3", for people
  std::string thicknessText;      // as typed, without spaces around: "10", "1,5"
  Tenths thickness = 0;           // the same in tenths of a millimetre; 0 when it has more decimals
  std::vector<SheetPart> parts;   // one per usable row, labelled "стр. N" (from 1)
  std::vector<std::size_t> rows;  // the usable rows, in bill order
  std::vector<LeftOutRow> leftOut;
  std::optional<std::int64_t> pricePerTonneKopecks;
  std::string priceNotice;  // why the price may not be every row's, or empty
};

// Whether a row is one of the strip, sheet and plate page's, whatever it holds.
bool IsSheetRow(const ItemInputs& inputs);
// Whether the bill has any such row, so that sheet cutting has something to offer.
bool HasSheetRows(const BillOfMaterials& bill);

// The groups of the bill's strip, sheet and plate rows, in the order they first appear. Rows of
// other pages are not listed.
std::vector<BillSheetGroup> BillSheetGroups(const BillOfMaterials& bill);
