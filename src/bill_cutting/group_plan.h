#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bill_cutting/bill_cut_groups.h"
#include "cutting_plan/cut_model.h"

// A group's plan turned into what is bought: bars of each stock length with the page's own
// mass for them, the cost at the group's price, the waste and the offcuts kept.

struct StockPurchase {
  Tenths stock = 0;
  std::int64_t bars = 0;
  std::int64_t grams = 0;  // the page's mass for `bars` bars of that length
  std::optional<std::int64_t> costKopecks;
};

struct KeptOffcut {
  Tenths length = 0;
  std::int64_t count = 0;
};

struct GroupPlan {
  std::string title;
  CutJob job;
  CutPlan plan;
  std::vector<StockPurchase> purchases;  // longest stock first
  std::vector<KeptOffcut> keptOffcuts;   // longest first
  Tenths keptLength = 0;
  Tenths wasteLength = 0;
  std::int64_t wastePermille = 0;  // waste per thousand of the stock bought, rounded half up
  // Masses and money; unset for pieces that come from no bill row.
  std::optional<std::int64_t> grams;
  std::optional<std::int64_t> keptGrams;
  std::optional<std::int64_t> wasteGrams;
  std::optional<std::int64_t> costKopecks;  // the sum of the purchases' rounded costs
  std::optional<std::int64_t> pricePerTonneKopecks;
  std::vector<std::string> notes;  // Russian, for the reader: left-out rows, prices
};

// The job of a group: its pieces on the given stock with the given settings.
CutJob GroupCutJob(const BillCutGroup& group, std::vector<StockLength> stock,
                   const CutSettings& settings);

// The plan's purchases, waste and offcuts in lengths only.
GroupPlan DescribePlan(std::string title, CutJob job, CutPlan plan);

// DescribePlan, then the masses from the page's own calculation of the group's profile: for
// each stock length, that length in metres times the bars bought; the waste and the kept
// offcuts by their total length. Fails when the page gives no mass for them.
Expected<GroupPlan> PriceGroupPlan(const BillCutGroup& group, CutJob job, CutPlan plan);

// "6000; 12000:4" (";" or spaces between lengths): stock lengths in millimetres, each
// maybe with the bars in stock after a colon.
Expected<std::vector<StockLength>> ParseStockList(std::string_view text);
std::string StockListText(const std::vector<StockLength>& stock);
