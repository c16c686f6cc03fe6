/*
 * Takes bills of sheet rows from grouping to a priced plan and checks areas, masses and costs
 * against figures worked by hand, sums over the plan, and what the calculation page shows.
 * OnlyGroup picks the single group of a bill, Planned makes its job, solves and prices it, and
 * SheetGroupSummary gives the lines the user reads. Sizes are in tenths of a millimetre, areas in
 * squares of that unit, masses in grams and money in kopecks. The last tests cover the settings
 * passed to a job and the plural forms of the sheet count.
 */
#include "bill_sheets/sheet_group_plan.h"

#include <gtest/gtest.h>

#include "bill_sheets/sheet_group_summary.h"
#include "bill_sheets/sheet_sizes.h"
#include "form_logic/calculate_page.h"
#include "foundation/decimal_text.h"
#include "sheet_cutting/sheet_solver.h"

namespace {

constexpr std::int64_t kPrice = 8'500'000;  // 85 000 руб/т

// A row has a price unless a test passes std::nullopt, because the cost checks need one.
ItemInputs Sheet(std::string length, std::string width, std::string thickness,
                 std::string count = "1", std::optional<std::int64_t> price = kPrice) {
  return {PageId::Strip,
          "Сталь Ст 3",
          "",
          0,
          {{FieldId::ll, std::move(length)},
           {FieldId::al, std::move(width)},
           {FieldId::bl, std::move(thickness)}},
          std::move(count),
          price};
}

// The bill's sheet rows must share one material and thickness. With no group at all, at() throws,
// which fails the test instead of reading past the end.
BillSheetGroup OnlyGroup(const BillOfMaterials& bill) {
  std::vector<BillSheetGroup> groups = BillSheetGroups(bill);
  EXPECT_EQ(groups.size(), 1u);
  return groups.at(0);
}

BillOfMaterials BillOf(const std::vector<ItemInputs>& rows) {
  BillOfMaterials bill;
  for (const ItemInputs& row : rows) bill.Add(row);
  return bill;
}

SheetGroupPlan Planned(const BillSheetGroup& group, const std::string& sizes,
                       SheetSettings settings, bool mayRotate = true) {
  SheetJob job = SheetGroupJob(group, *ParseSheetSizes(sizes), settings, mayRotate);
  Expected<SheetPlan> plan = SolveSheetPlan(job);
  EXPECT_TRUE(plan.Ok()) << plan.Error();
  Expected<SheetGroupPlan> priced = PriceSheetGroupPlan(group, std::move(job), std::move(*plan));
  EXPECT_TRUE(priced.Ok()) << priced.Error();
  return std::move(*priced);
}

// Matches a part of a line, so a test can name just the beginning when the rest depends on the
// layout.
bool Contains(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& line : lines) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

TEST(PriceSheetGroupPlan, HandComputedPlate) {
  // A 2000 × 1000 part of 10 mm steel on a 1250 × 2500 sheet: one sheet,
  // 125 × 250 × 1 = 31 250 cm3 × 7,8 g = 243,750 kg, at 85 000 руб/т 20 718,75 руб. Nothing
  // kept: the waste is 3,125 - 2 = 1,125 m² (36 %), 11 250 cm3, 87,750 kg.
  const SheetGroupPlan plan =
      Planned(OnlyGroup(BillOf({Sheet("2", "1000", "10")})), "1250×2500", {});
  ASSERT_EQ(plan.purchases.size(), 1u);
  // The longer side becomes the length however the size was typed: "1250×2500" gives 25 000 by 12
  // 500.
  EXPECT_EQ(plan.purchases[0].length, 25'000);
  EXPECT_EQ(plan.purchases[0].width, 12'500);
  EXPECT_EQ(plan.purchases[0].sheets, 1);
  EXPECT_EQ(plan.purchases[0].grams, 243'750);
  EXPECT_EQ(plan.purchases[0].costKopecks, 2'071'875);
  EXPECT_EQ(plan.grams, 243'750);
  EXPECT_EQ(plan.costKopecks, 2'071'875);
  EXPECT_EQ(plan.thickness, 100);
  // One square metre is 10 000 × 10 000 = 100 000 000 of these units, so 25 000 × 12 500 = 312 500
  // 000 is 3,125 m².
  EXPECT_EQ(plan.boughtArea, 312'500'000);
  EXPECT_EQ(plan.partsArea, 200'000'000);
  EXPECT_EQ(plan.keptArea, 0);
  EXPECT_EQ(plan.wasteArea, 112'500'000);
  // 112 500 000 / 312 500 000 = 0,36, held as 360 thousandths and shown below as 36,0 %.
  EXPECT_EQ(plan.wastePermille, 360);
  EXPECT_EQ(plan.wasteGrams, 87'750);
  EXPECT_EQ(plan.keptGrams, 0);
  EXPECT_TRUE(plan.keptOffcuts.empty());

  const std::vector<std::string> summary = SheetGroupSummary(plan);
  for (const char* line :
       {"Купить листов 1250 × 2500 мм: 1 шт, 243,750 кг, 20\u00A0718,75 руб",
        "Всего: 1 лист, 3,13 м², 243,750 кг", "Отход: 36,0 %, 1,13 м², 87,750 кг",
        "Деловой остаток: нет", "Цена: 85\u00A0000,00 руб/т"}) {
    EXPECT_TRUE(Contains(summary, line)) << line;
  }
}

// A kept offcut is a piece of sheet like any other: what is bought is cut, kept or wasted.
TEST(PriceSheetGroupPlan, KeptOffcutsAndWasteMakeUpTheSheet) {
  SheetSettings settings;
  settings.kerf = 30;
  settings.trim = 50;
  settings.keepLength = 3'000;
  settings.keepWidth = 3'000;
  const BillOfMaterials bill = BillOf({Sheet("2", "1000", "10"), Sheet("0,4", "300", "10", "3")});
  const SheetGroupPlan plan = Planned(OnlyGroup(bill), "1250×2500", settings);
  EXPECT_FALSE(plan.keptOffcuts.empty());
  std::int64_t kept = 0;
  for (const KeptSheetOffcut& offcut : plan.keptOffcuts) {
    // The longer side comes first, so once the width reaches the 300 mm limit the length does too.
    EXPECT_GE(offcut.length, offcut.width);
    EXPECT_GE(offcut.width, 3'000);
    kept += offcut.count * offcut.length * offcut.width;
  }
  EXPECT_EQ(plan.keptArea, kept);
  // One part of 20 000 × 10 000 and three of 4 000 × 3 000 tenths.
  EXPECT_EQ(plan.partsArea, 200'000'000 + 3 * 12'000'000);
  EXPECT_EQ(plan.boughtArea, plan.partsArea + plan.keptArea + plan.wasteArea);
  EXPECT_GT(plan.wasteArea, 0);  // the trim and the kerf at least
  // There must be one entry of cuts for each pattern.
  ASSERT_EQ(plan.cuts.size(), plan.plan.patterns.size());

  // The masses add up as the areas do, but for the rounding of each to the gram.
  std::int64_t partsGrams = 0;
  for (const BillItem& item : bill.Items()) partsGrams += item.result.grams;
  EXPECT_NEAR(static_cast<double>(*plan.keptGrams + *plan.wasteGrams + partsGrams),
              static_cast<double>(*plan.grams), 3.0);
  EXPECT_TRUE(Contains(SheetGroupSummary(plan), "Деловой остаток: "));
  EXPECT_FALSE(Contains(SheetGroupSummary(plan), "Деловой остаток: нет"));
}

// Every purchase weighs what the page shows for a piece of the sheet's length and width of the
// group's thickness, and costs what a bill row of that mass costs.
TEST(PriceSheetGroupPlan, MassesAreThePagesOwn) {
  const char* thicknesses[] = {"0,8", "3", "12,5", "40"};
  for (const char* thickness : thicknesses) {
    SCOPED_TRACE(thickness);
    const BillSheetGroup group = OnlyGroup(
        BillOf({Sheet("1,45", "700", thickness, "7"), Sheet("0,6", "1100", thickness, "3")}));
    // Planned takes sizes as typed text, so the default sizes are written out and parsed again on
    // the way.
    const SheetGroupPlan plan =
        Planned(group, SheetSizesText(DefaultSheetSizes(group.thickness)), {});
    ASSERT_FALSE(plan.purchases.empty());
    PageInputs shown;
    shown.page = PageId::Strip;
    shown.profile = group.inputs.profileRow;
    shown.Size(FieldId::bl) = thickness;
    std::int64_t grams = 0;
    // The page is filled in as a user would type it for this purchase: length in metres, width in
    // millimetres and the number of sheets as the count.
    for (const SheetPurchase& purchase : plan.purchases) {
      shown.Size(FieldId::ll) = TenthsToMetresText(purchase.length);
      shown.Size(FieldId::al) = MillimetreText(purchase.width);
      shown.count = IntegerText(purchase.sheets);
      const PageResult result = CalculatePage(shown);
      ASSERT_TRUE(result.HasResults()) << result.error;
      // The mass is read back from the text the page shows. Thousandths of a kilogram are grams,
      // so the purchase must agree with the page after the page's own rounding.
      EXPECT_EQ(purchase.grams, *ShownThousandths(result.outcome.mass.text));
      EXPECT_EQ(purchase.costKopecks, RowCostKopecks(*purchase.grams, kPrice));
      grams += *purchase.grams;
    }
    // The total is the sum of the purchases already rounded to the gram, so it agrees with the
    // lines above it in the summary.
    EXPECT_EQ(plan.grams, grams);
  }
}

TEST(PriceSheetGroupPlan, PartsThatFitNoSheetAreNotedAndTheRestCut) {
  // Row 1 fits the sheet. Row 2, 3000 × 1400 mm, is too long for a 2500 mm sheet whichever way it
  // is turned, and the width of row 3 cannot be read.
  const BillOfMaterials bill =
      BillOf({Sheet("2", "1000", "10", "1", std::nullopt),
              Sheet("3", "1400", "10", "2", std::nullopt), Sheet("1", "abc", "10")});
  const BillSheetGroup group = OnlyGroup(bill);
  const SheetGroupPlan plan = Planned(group, "1250×2500", {});
  ASSERT_EQ(plan.job.parts.size(), 1u);
  EXPECT_EQ(plan.job.parts[0].label, "стр. 1");
  // Row 3 alone has a price, by default, and since it is left out of the cutting it does not price
  // the group.
  EXPECT_FALSE(plan.costKopecks.has_value());
  const std::vector<std::string> summary = SheetGroupSummary(plan);
  EXPECT_TRUE(Contains(summary,
                       "Строка 2 не вошла в раскрой: деталь 3000 × 1400 мм не "
                       "помещается ни на один лист"));
  EXPECT_TRUE(Contains(summary, "Строка 3 не вошла в раскрой: "));
  EXPECT_TRUE(Contains(summary, "Цена не указана"));
}

TEST(SheetGroupJob, RotationAsAskedAndTheGroupsSettings) {
  const BillSheetGroup group = OnlyGroup(BillOf({Sheet("2", "1000", "10")}));
  SheetSettings settings;
  settings.kerf = 20;
  settings.stages = 2;
  // The other tests here leave mayRotate at true, so this is where a job without rotation is seen.
  for (const bool rotate : {false, true}) {
    const SheetJob job = SheetGroupJob(group, *ParseSheetSizes("1500×3000"), settings, rotate);
    ASSERT_EQ(job.parts.size(), 1u);
    EXPECT_EQ(job.parts[0].mayRotate, rotate);
    EXPECT_EQ(job.settings.kerf, 20);
    EXPECT_EQ(job.settings.stages, 2);
  }
}

TEST(SheetCountText, RussianPlurals) {
  // The last digit decides: 1 takes "лист", 2 to 4 "листа", the rest "листов". Numbers ending in
  // 11 to 14 are the exception and take "листов", so 111 differs from 21 and 1001.
  const std::pair<std::int64_t, const char*> cases[] = {
      {1, "1 лист"},       {2, "2 листа"},           {4, "4 листа"},  {5, "5 листов"},
      {11, "11 листов"},   {12, "12 листов"},        {21, "21 лист"}, {22, "22 листа"},
      {111, "111 листов"}, {1001, "1\u00A0001 лист"}};
  for (const auto& [count, text] : cases) EXPECT_EQ(SheetCountText(count), text);
}

}  // namespace
