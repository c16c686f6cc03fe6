/*
 * Turns a solved plan into what people need to buy and pay, and converts stock lists to and from
 * text. DescribePlan adds up bars, kept offcuts and waste without any prices. PriceGroupPlan
 * builds on it, asking the bill's own calculation, through PageMass, for the mass and cost of each
 * purchase and for the mass of waste and offcuts.
 */
#include "bill_cutting/group_plan.h"

#include <algorithm>
#include <map>

#include "bill_of_materials/compute_item.h"
#include "cutting_plan/length_text.h"
#include "foundation/decimal_text.h"

namespace {

// The page's mass of `count` pieces of that length of the group's profile, with the cost.
Expected<ItemResult> PageMass(const BillCutGroup& group, Tenths length, std::int64_t count) {
  // Works on a copy of the group's inputs in which length, count and price are replaced, so the
  // profile and the other sizes stay those of the bill row.
  ItemInputs in = group.inputs;
  const FieldId lengthField = PageOf(in.page).length->id;
  for (auto& [id, text] : in.sizes) {
    if (id == lengthField) text = TenthsToMetresText(length);
  }
  in.count = IntegerText(count);
  in.pricePerTonneKopecks = group.pricePerTonneKopecks;
  ItemResult result = ComputeItem(in);
  if (!result.Ok()) {
    return Fail("Масса " + IntegerText(count) + " шт по " + MillimetreText(length) +
                " мм не вычисляется: " + result.error);
  }
  return result;
}

Expected<std::int64_t> PageGrams(const BillCutGroup& group, Tenths length) {
  // A plan may leave no waste or no offcuts; that weighs nothing and needs no calculation.
  if (length == 0) return std::int64_t{0};
  const Expected<ItemResult> mass = PageMass(group, length, 1);
  if (!mass) return Fail(mass.Error());
  return mass->grams;
}

std::int64_t RoundedPermille(Tenths part, Tenths whole) {
  if (whole <= 0) return 0;
  // Rounds to the nearest permille, halves up, in whole numbers: 1 of 3 gives (2000 + 3) / 6 =
  // 333, and 1 of 2000 gives 4000 / 4000 = 1.
  return (part * 2000 + whole) / (2 * whole);
}

}  // namespace

CutJob GroupCutJob(const BillCutGroup& group, std::vector<StockLength> stock,
                   const CutSettings& settings) {
  return CutJob{group.pieces, std::move(stock), settings};
}

GroupPlan DescribePlan(std::string title, CutJob job, CutPlan plan) {
  GroupPlan described;
  described.title = std::move(title);
  // Patterns cut from the same stock are merged, longest first: 6000 twice, 12000 once and 6000
  // three times become 12000 × 1 and 6000 × 5.
  std::map<Tenths, std::int64_t, std::greater<>> bars;
  std::map<Tenths, std::int64_t, std::greater<>> kept;
  for (const PlanPattern& pattern : plan.patterns) {
    bars[pattern.stock] += pattern.repeat;
    // The test above zero matters when minOffcut is 0: without it, bars used up completely would
    // be listed as offcuts of no length.
    if (pattern.offcut > 0 && pattern.offcut >= job.settings.minOffcut) {
      kept[pattern.offcut] += pattern.repeat;
    }
  }
  for (const auto& [stock, count] : bars) described.purchases.push_back({stock, count, 0, {}});
  for (const auto& [length, count] : kept) described.keptOffcuts.push_back({length, count});
  described.keptLength = KeptOffcutTotal(plan, job.settings);
  described.wasteLength = WasteTotal(plan, job.settings);
  described.wastePermille = RoundedPermille(described.wasteLength, plan.stockTotal);
  // Moved last, since the totals above still read the job's settings and the plan.
  described.job = std::move(job);
  described.plan = std::move(plan);
  return described;
}

Expected<GroupPlan> PriceGroupPlan(const BillCutGroup& group, CutJob job, CutPlan plan) {
  GroupPlan priced = DescribePlan(group.title, std::move(job), std::move(plan));
  priced.pricePerTonneKopecks = group.pricePerTonneKopecks;
  std::int64_t grams = 0;
  // Starts at zero only if the group has a price; otherwise the cost stays empty, so that
  // "unknown" is not shown as free.
  std::optional<std::int64_t> cost =
      group.pricePerTonneKopecks ? std::optional<std::int64_t>(0) : std::nullopt;
  for (StockPurchase& purchase : priced.purchases) {
    const Expected<ItemResult> mass = PageMass(group, purchase.stock, purchase.bars);
    // One mass that cannot be computed fails the whole group, so no plan is returned with partial
    // totals.
    if (!mass) return Fail(mass.Error());
    purchase.grams = mass->grams;
    purchase.costKopecks = mass->costKopecks;
    grams += purchase.grams;
    if (cost && purchase.costKopecks) *cost += *purchase.costKopecks;
  }
  priced.grams = grams;
  priced.costKopecks = cost;
  // The whole waste is weighed as one piece of the total length, so the mass is not the sum of
  // separately rounded scraps.
  const Expected<std::int64_t> waste = PageGrams(group, priced.wasteLength);
  if (!waste) return Fail(waste.Error());
  priced.wasteGrams = *waste;
  const Expected<std::int64_t> kept = PageGrams(group, priced.keptLength);
  if (!kept) return Fail(kept.Error());
  priced.keptGrams = *kept;
  if (!group.priceNotice.empty()) priced.notes.push_back(group.priceNotice);
  if (!group.pricePerTonneKopecks)
    priced.notes.push_back("Цена не указана: стоимость не считается");
  for (const LeftOutRow& left : group.leftOut) {
    priced.notes.push_back("Строка " + IntegerText(static_cast<std::int64_t>(left.row) + 1) +
                           " не вошла в раскрой: " + left.reason);
  }
  return priced;
}

// Items are separated by any run of semicolons, blanks and tabs, each a length with an optional
// limit after a colon. "6000:5; 12000" gives 6000 with at most 5 bars and 12000 with no limit.
Expected<std::vector<StockLength>> ParseStockList(std::string_view text) {
  std::vector<StockLength> stock;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ';' || text[i] == ' ' || text[i] == '\t') {
      ++i;
      continue;
    }
    // For the last item no separator is found, and the minimum turns npos into the end of the
    // text.
    const std::size_t end = std::min(text.find_first_of("; \t", i), text.size());
    const std::string item(text.substr(i, end - i));
    i = end;
    const std::size_t colon = item.find(':');
    // Without a colon, npos makes substr take the whole item.
    const Expected<Tenths> length = LengthTenths(item.substr(0, colon));
    if (!length) return Fail("Длина заготовки «" + item + "»: " + length.Error());
    if (*length <= 0)
      return Fail("Длина заготовки «" + item + "»: нужно число миллиметров больше нуля");
    StockLength entry{*length, std::nullopt};
    if (colon != std::string::npos) {
      entry.limit = ParseWholeCount(item.substr(colon + 1));
      if (!entry.limit) {
        return Fail("Длина заготовки «" + item + "»: после двоеточия нужно целое число заготовок");
      }
    }
    // Only lengths are compared, so "6000:5; 6000" is refused although the limits differ.
    const bool repeated = std::any_of(
        stock.begin(), stock.end(), [&](const StockLength& s) { return s.length == entry.length; });
    if (repeated)
      return Fail("Длина заготовки " + MillimetreText(entry.length) + " мм указана дважды");
    stock.push_back(entry);
  }
  // Reached with an empty text and also with one made of separators alone.
  if (stock.empty()) return Fail("Укажите хотя бы одну длину заготовки, например 6000; 12000");
  return stock;
}

// Writes the form ParseStockList splits: "; " between entries and a colon only where there is a
// limit.
std::string StockListText(const std::vector<StockLength>& stock) {
  std::string text;
  for (const StockLength& entry : stock) {
    if (!text.empty()) text += "; ";
    text += MillimetreText(entry.length);
    if (entry.limit) text += ":" + IntegerText(*entry.limit);
  }
  return text;
}
