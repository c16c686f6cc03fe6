#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bill_sheets/bill_sheet_groups.h"
#include "sheet_cutting/sheet_cuts.h"
#include "sheet_cutting/sheet_model.h"

// A sheet plan turned into what is bought: sheets of each size with the page's own mass for
// them, the cost, the waste and the offcuts kept.

struct SheetPurchase {
  Tenths length = 0;
  Tenths width = 0;
  std::int64_t sheets = 0;
  std::optional<std::int64_t> grams;  // the page's mass for `sheets` sheets of that size
  std::optional<std::int64_t> costKopecks;
};

// Kept offcuts of one size, the longer side first.
struct KeptSheetOffcut {
  Tenths length = 0;
  Tenths width = 0;
  std::int64_t count = 0;
};

struct SheetGroupPlan {
  std::string title;
  Tenths thickness = 0;  // 0 where the parts come from no bill row
  SheetJob job;
  SheetPlan plan;
  std::vector<PatternCuts> cuts;             // one per pattern of the plan; empty where it has none
  std::vector<SheetPurchase> purchases;      // largest sheet first
  std::vector<KeptSheetOffcut> keptOffcuts;  // largest first
  // Areas in square tenths of a millimetre: the sheets bought, the parts cut from them, the
  // offcuts kept, and the rest (kerf, trim and small pieces).
  std::int64_t boughtArea = 0;
  std::int64_t partsArea = 0;
  std::int64_t keptArea = 0;
  std::int64_t wasteArea = 0;
  std::int64_t wastePermille = 0;  // waste area per thousand of the area bought
  std::optional<std::int64_t> grams;
  std::optional<std::int64_t> wasteGrams;
  std::optional<std::int64_t> keptGrams;
  std::optional<std::int64_t> costKopecks;
  std::optional<std::int64_t> pricePerTonneKopecks;
  std::vector<std::string> notes;  // Russian, for the reader: left-out rows, prices
};

// The plan's purchases, waste and offcuts in areas only.
SheetGroupPlan DescribeSheetPlan(std::string title, SheetJob job, SheetPlan plan);

// The job of a group: those of its parts that fit some sheet of `sheets` (the rest are named in
// the priced plan's notes), each allowed to turn on the sheet when `mayRotate`.
SheetJob SheetGroupJob(const BillSheetGroup& group, std::vector<SheetSize> sheets,
                       const SheetSettings& settings, bool mayRotate);

// DescribeSheetPlan, then the masses from the page's own calculation of the group's material
// and thickness: for each sheet size, a piece of that length and width times the sheets bought;
// the waste and the kept offcuts as a piece of their area. Fails when the page gives no mass.
Expected<SheetGroupPlan> PriceSheetGroupPlan(const BillSheetGroup& group, SheetJob job,
                                             SheetPlan plan);
