#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

struct SheetGroupPlan {
  std::string title;
  Tenths thickness = 0;  // 0 where the parts come from no bill row
  SheetJob job;
  SheetPlan plan;
  std::vector<SheetPurchase> purchases;  // largest sheet first
  std::int64_t wastePermille = 0;        // waste area per thousand of the area bought
  std::optional<std::int64_t> grams;
  std::optional<std::int64_t> wasteGrams;
  std::optional<std::int64_t> keptGrams;
  std::optional<std::int64_t> costKopecks;
  std::vector<std::string> notes;  // Russian, for the reader: left-out rows, prices
};

// The plan's purchases, waste and offcuts in areas only.
SheetGroupPlan DescribeSheetPlan(std::string title, SheetJob job, SheetPlan plan);
