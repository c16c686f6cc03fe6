/*
 * Turns a cutting plan into purchases, waste, offcuts, masses and cost. SheetGroupJob first picks
 * the parts that can be cut; once a plan exists for that job, PriceSheetGroupPlan calls
 * DescribeSheetPlan for the counts and areas and then has ComputeItem weigh them. Masses are not
 * worked out here: sheets, waste and offcuts are all put to ComputeItem as items with the group's
 * inputs and other sizes. One failed mass fails the whole priced plan, while cuts that can't be
 * found only add a note.
 */
#include "bill_sheets/sheet_group_plan.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "bill_of_materials/compute_item.h"
#include "bill_sheets/sheet_sizes.h"
#include "foundation/decimal_text.h"
#include "sheet_cutting/sheet_plan_totals.h"

namespace {

// A strip 1 m long and 1 mm wide is 10000 × 10 = 100000 square tenths, so an area read with five
// decimals is that strip's length in metres.
constexpr int kAreaMetreDecimals = 5;  // square tenths over a 1 mm width, in metres of length

std::string RowNumber(std::size_t row) { return IntegerText(static_cast<std::int64_t>(row) + 1); }

// The page's result for `count` pieces of the group's material and thickness, `lengthMetres`
// long and `widthMm` wide, with the cost at the group's price.
Expected<ItemResult> PageResult(const BillSheetGroup& group, const std::string& lengthMetres,
                                const std::string& widthMm, std::int64_t count) {
  // Works on a copy, so the group's inputs stay as they were. Only length, width, count and price
  // are replaced; the other inputs, such as material and thickness, carry over.
  ItemInputs in = group.inputs;
  for (auto& [id, text] : in.sizes) {
    if (id == FieldId::ll) text = lengthMetres;
    if (id == FieldId::al) text = widthMm;
  }
  in.count = IntegerText(count);
  in.pricePerTonneKopecks = group.pricePerTonneKopecks;
  ItemResult result = ComputeItem(in);
  if (!result.Ok()) return Fail(result.error);
  return result;
}

// The number of sheets goes in as the item's count, so the mass is the calculation's own for the
// whole purchase and not one sheet's mass multiplied here.
Expected<ItemResult> SheetsMass(const BillSheetGroup& group, const SheetPurchase& purchase) {
  Expected<ItemResult> mass = PageResult(group, TenthsToMetresText(purchase.length),
                                         MillimetreText(purchase.width), purchase.sheets);
  if (!mass) {
    return Fail("Масса " + IntegerText(purchase.sheets) + " листов " +
                SheetMillimetres(purchase.length, purchase.width) +
                " не вычисляется: " + mass.Error());
  }
  return mass;
}

// The mass of an area of the group's sheet: a strip of that area 1 mm wide, which the page
// weighs as it weighs any piece of that volume.
Expected<std::int64_t> AreaGrams(const BillSheetGroup& group, std::int64_t area) {
  // No area weighs nothing; without this the calculation would be asked about a piece of zero
  // length.
  if (area == 0) return std::int64_t{0};
  // Trailing zeros go, then a bare comma: 250000 gives "2,50000" and so "2,5", and 1000000 gives
  // "10,00000" and so "10". The comma stops the loop, which keeps the zeros of the whole part.
  std::string metres = FixedText(area, kAreaMetreDecimals);
  while (metres.back() == '0') metres.pop_back();
  if (metres.back() == ',') metres.pop_back();
  const Expected<ItemResult> mass = PageResult(group, metres, "1", 1);
  if (!mass)
    return Fail("Масса " + SquareMetresUnitText(area) + " листа не вычисляется: " + mass.Error());
  return mass->grams;
}

}  // namespace

SheetGroupPlan DescribeSheetPlan(std::string title, SheetJob job, SheetPlan plan) {
  SheetGroupPlan described;
  described.title = std::move(title);
  // Largest sheet first; equal areas, the longer first.
  const auto larger = [](const std::pair<Tenths, Tenths>& a, const std::pair<Tenths, Tenths>& b) {
    // Comparing by area and then length also decides which sizes are the same key: equal area and
    // equal length mean equal width.
    return std::make_tuple(a.first * a.second, a.first) >
           std::make_tuple(b.first * b.second, b.first);
  };
  // Keyed by size and not by index in the job, so two stock entries of the same size become one
  // purchase.
  std::map<std::pair<Tenths, Tenths>, std::int64_t, decltype(larger)> sheets(larger);
  std::map<std::pair<Tenths, Tenths>, std::int64_t, decltype(larger)> kept(larger);
  for (std::size_t i = 0; i < plan.patterns.size(); ++i) {
    const SheetPattern& pattern = plan.patterns[i];
    const SheetSize& sheet = job.sheets.at(static_cast<std::size_t>(pattern.sheet));
    sheets[{sheet.length, sheet.width}] += pattern.repeat;
    Expected<PatternCuts> cuts = CutPattern(job, pattern);
    if (!cuts) {
      described.notes.push_back("Резы листа №" + IntegerText(static_cast<std::int64_t>(i) + 1) +
                                " не найдены: " + cuts.Error());
      // An empty entry keeps cuts[i] in step with patterns[i]. The pattern's sheets were counted
      // above and are still bought.
      described.cuts.emplace_back();
      continue;
    }
    for (const WastePiece& piece : cuts->waste) {
      if (!piece.kept) continue;
      // The longer side goes first, so 800 × 300 and 300 × 800 are counted as one size. Each piece
      // occurs once on every repeat of the sheet.
      kept[{std::max(piece.length, piece.width), std::min(piece.length, piece.width)}] +=
          pattern.repeat;
    }
    described.cuts.push_back(std::move(*cuts));
  }
  for (const auto& [size, count] : sheets) {
    described.purchases.push_back({size.first, size.second, count, std::nullopt, std::nullopt});
  }
  for (const auto& [size, count] : kept) {
    described.keptOffcuts.push_back({size.first, size.second, count});
  }
  // Needs the cuts of all patterns, and the job and plan before they are moved away below.
  const SheetPlanAreas areas = PlanAreas(job, plan, described.cuts);
  described.boughtArea = areas.sheets;
  described.partsArea = areas.parts;
  described.keptArea = areas.kept;
  described.wasteArea = areas.waste;
  if (areas.sheets > 0) {
    // Rounds to the nearest unit, halves up: waste 1 of 16 is 62.5 per thousand, and (2000 + 16) /
    // 32 = 63. The product is formed in 128 bits so that large totals don't overflow, and the test
    // above avoids dividing by zero for a plan without sheets.
    described.wastePermille = static_cast<std::int64_t>(
        (static_cast<__int128>(areas.waste) * 2000 + areas.sheets) / (2 * areas.sheets));
  }
  described.job = std::move(job);
  described.plan = std::move(plan);
  return described;
}

SheetJob SheetGroupJob(const BillSheetGroup& group, std::vector<SheetSize> sheets,
                       const SheetSettings& settings, bool mayRotate) {
  SheetJob job;
  job.sheets = std::move(sheets);
  job.settings = settings;
  for (SheetPart part : group.parts) {
    // Set before the fit test, which is given the part with this flag on it.
    part.mayRotate = mayRotate;
    const bool fits = std::any_of(job.sheets.begin(), job.sheets.end(), [&](const SheetSize& s) {
      return PartFitsSheet(part, s, settings);
    });
    if (fits) job.parts.push_back(std::move(part));
  }
  return job;
}

Expected<SheetGroupPlan> PriceSheetGroupPlan(const BillSheetGroup& group, SheetJob job,
                                             SheetPlan plan) {
  // The group's parts that the job left out, fitting no sheet.
  std::vector<std::string> tooLarge;
  // Parts are matched by label, which names the bill row, and rows[i] belongs to parts[i]. This
  // has to run before the job is moved into DescribeSheetPlan.
  for (std::size_t i = 0; i < group.parts.size(); ++i) {
    const SheetPart& part = group.parts[i];
    const bool inJob = std::any_of(job.parts.begin(), job.parts.end(),
                                   [&](const SheetPart& p) { return p.label == part.label; });
    if (inJob) continue;
    tooLarge.push_back("Строка " + RowNumber(group.rows[i]) + " не вошла в раскрой: деталь " +
                       PartSizeText(part) + " мм" + " не помещается ни на один лист");
  }

  SheetGroupPlan priced = DescribeSheetPlan(group.title, std::move(job), std::move(plan));
  priced.thickness = group.thickness;
  priced.pricePerTonneKopecks = group.pricePerTonneKopecks;
  std::int64_t grams = 0;
  // Starts at zero when there is a price and stays empty when there is none, so an unknown cost is
  // not shown as 0.
  std::optional<std::int64_t> cost =
      group.pricePerTonneKopecks ? std::optional<std::int64_t>(0) : std::nullopt;
  for (SheetPurchase& purchase : priced.purchases) {
    const Expected<ItemResult> mass = SheetsMass(group, purchase);
    if (!mass) return Fail(mass.Error());
    purchase.grams = mass->grams;
    purchase.costKopecks = mass->costKopecks;
    grams += mass->grams;
    if (cost && mass->costKopecks) *cost += *mass->costKopecks;
  }
  priced.grams = grams;
  priced.costKopecks = cost;
  const Expected<std::int64_t> waste = AreaGrams(group, priced.wasteArea);
  if (!waste) return Fail(waste.Error());
  priced.wasteGrams = *waste;
  const Expected<std::int64_t> kept = AreaGrams(group, priced.keptArea);
  if (!kept) return Fail(kept.Error());
  priced.keptGrams = *kept;

  // Collected apart because the notes already in the plan, on cuts not found, go last: first come
  // the price notes, then rows left out of the group, then parts too large for the sheets.
  std::vector<std::string> notes;
  if (!group.priceNotice.empty()) notes.push_back(group.priceNotice);
  if (!group.pricePerTonneKopecks) notes.push_back("Цена не указана: стоимость не считается");
  for (const LeftOutRow& left : group.leftOut) {
    notes.push_back("Строка " + RowNumber(left.row) + " не вошла в раскрой: " + left.reason);
  }
  notes.insert(notes.end(), tooLarge.begin(), tooLarge.end());
  notes.insert(notes.end(), priced.notes.begin(), priced.notes.end());
  priced.notes = std::move(notes);
  return priced;
}
