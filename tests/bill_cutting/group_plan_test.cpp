/*
 * Takes bill rows all the way to a priced cutting plan and checks the masses, costs, kept offcuts
 * and waste against hand-worked numbers and against the calculator's own pages. OnlyGroup makes
 * the group; Planned turns it into a cut job, solves the job and prices the result. Lengths are in
 * tenths of a millimetre, masses in grams and money in kopecks. The last tests cover the stock
 * list the user types and the summary lines that explain a plan.
 */
#include "bill_cutting/group_plan.h"

#include <gtest/gtest.h>

#include "bill_cutting/group_plans_table.h"
#include "cutting_plan/cut_solver.h"
#include "form_logic/calculate_page.h"
#include "foundation/decimal_text.h"

namespace {

// Steel tube 20 x 10 mm: 300 x 3.14 / 4 = 235.5 cm3 and 1.8369 kg per metre.
ItemInputs SteelTube(std::string length, std::string count,
                     std::optional<std::int64_t> price = std::nullopt) {
  return {PageId::RoundTube,
          "Сталь Ст 3",
          "",
          0,
          {{FieldId::l, std::move(length)}, {FieldId::d1, "10"}, {FieldId::d2, "20"}},
          std::move(count),
          price};
}

// The rows must share one cross-section. With no group at all, at(0) throws instead of reading
// past the end.
BillCutGroup OnlyGroup(const std::vector<ItemInputs>& rows) {
  BillOfMaterials bill;
  for (const ItemInputs& row : rows) bill.Add(row);
  std::vector<BillCutGroup> groups = BillCutGroups(bill);
  EXPECT_EQ(groups.size(), 1u);
  return groups.at(0);
}

// The stock text must be a valid list, as its parsed value is used at once. In the settings, the
// first number is the kerf and the last the least offcut worth keeping: {20, 0, 5'000} is a 2 mm
// kerf and 500 mm.
GroupPlan Planned(const BillCutGroup& group, const std::string& stock, CutSettings settings) {
  CutJob job = GroupCutJob(group, *ParseStockList(stock), settings);
  Expected<CutPlan> plan = SolveCutPlan(job);
  // EXPECT is used because GoogleTest's ASSERT macros return without a value and so do not compile
  // in a function that returns one.
  EXPECT_TRUE(plan.Ok()) << plan.Error();
  // The job is moved from only now, after the solver has read it; the priced plan takes over both
  // the job and the plan.
  Expected<GroupPlan> priced = PriceGroupPlan(group, std::move(job), std::move(*plan));
  EXPECT_TRUE(priced.Ok()) << priced.Error();
  return std::move(*priced);
}

TEST(PriceGroupPlan, HandComputedTubes) {
  // 37 pieces of 1450 mm, kerf 2: four to a 6 m bar (4 x 1450 + 3 x 2 = 5806), so 10 bars.
  // 10 x 6 m: 10 x 6 x 235.5 = 14130 cm3, x 0.0078 = 110.214 kg; at 85 000 руб./т that is
  // 110.214 x 85 000 / 1000 = 9368.19 руб. Nothing is kept with a least offcut of 10 m, so
  // the waste is 60000 - 37 x 1450 = 6350 mm (10.6 %): 6.35 x 235.5 x 0.0078 = 11.664 kg.
  const GroupPlan plan =
      Planned(OnlyGroup({SteelTube("1,45", "37", 8'500'000)}), "6000", {20, 0, 100'000});
  ASSERT_EQ(plan.purchases.size(), 1u);
  EXPECT_EQ(plan.purchases[0].stock, 60'000);
  EXPECT_EQ(plan.purchases[0].bars, 10);
  EXPECT_EQ(plan.purchases[0].grams, 110'214);
  EXPECT_EQ(plan.purchases[0].costKopecks, 936'819);
  EXPECT_EQ(plan.grams, 110'214);
  EXPECT_EQ(plan.costKopecks, 936'819);
  EXPECT_EQ(plan.wasteLength, 63'500);
  EXPECT_EQ(plan.wasteGrams, 11'664);
  // 63 500 of 600 000 is 105.8 thousandths, rounded to 106.
  EXPECT_EQ(plan.wastePermille, 106);
  EXPECT_EQ(plan.keptLength, 0);
  EXPECT_EQ(plan.keptGrams, 0);
  // No plan can do with fewer bars: at four pieces to a bar, nine bars give 36 of the 37.
  EXPECT_TRUE(plan.plan.provenOptimal);
}

TEST(PriceGroupPlan, KeptOffcutAndKerfWaste) {
  // 2 x 2500 on one 6 m bar, kerf 2: two cuts, offcut 6000 - 5000 - 4 = 996 mm, kept at 500.
  // Kept: 0.996 x 235.5 x 0.0078 = 1.82955 kg, shown 1,830; waste 4 mm (0.0667 % -> 0.1 %):
  // 0.004 x 235.5 x 0.0078 = 0.0073 kg.
  const GroupPlan plan = Planned(OnlyGroup({SteelTube("2,5", "2")}), "6000", {20, 0, 5'000});
  ASSERT_EQ(plan.keptOffcuts.size(), 1u);
  EXPECT_EQ(plan.keptOffcuts[0].length, 9'960);
  EXPECT_EQ(plan.keptOffcuts[0].count, 1);
  EXPECT_EQ(plan.keptLength, 9'960);
  EXPECT_EQ(plan.keptGrams, 1830);
  EXPECT_EQ(plan.wasteLength, 40);
  EXPECT_EQ(plan.wasteGrams, 7);
  EXPECT_EQ(plan.wastePermille, 1);
  // Without a price the cost is absent, not zero.
  EXPECT_FALSE(plan.costKopecks.has_value());
}

TEST(PriceGroupPlan, KerfMakesThreeExactThirdsNeedTwoBars) {
  // Three pieces of 2000 mm fill a 6000 mm bar exactly. With a 2 mm kerf the two cuts between them
  // bring the need to 6004 mm, so the third piece goes to a second bar.
  const GroupPlan tight = Planned(OnlyGroup({SteelTube("2", "3")}), "6000", {20, 0, 0});
  EXPECT_EQ(tight.plan.barsUsed, 2);
  const GroupPlan noKerf = Planned(OnlyGroup({SteelTube("2", "3")}), "6000", {0, 0, 0});
  EXPECT_EQ(noKerf.plan.barsUsed, 1);
  EXPECT_EQ(noKerf.wasteLength, 0);
  EXPECT_EQ(noKerf.wasteGrams, 0);
}

// Every linear page: each purchase weighs what the page shows for that length and count, and
// costs what a bill row of that mass costs.
TEST(PriceGroupPlan, MassesAreThePagesOwn) {
  constexpr std::int64_t kPrice = 7'654'321;
  for (const PageInfo& page : Catalogue()) {
    if (!page.Linear()) continue;
    SCOPED_TRACE(page.caption);
    const std::vector<std::string>& profiles = ProfileItems(page.id, 0);
    ItemInputs row{page.id,
                   profiles.at(profiles.size() / 2),
                   page.family ? IBeamFamilies()[0] : "",
                   0,
                   {},
                   "7",
                   kPrice};
    // The same item as the form would hold it. The bill row names its profile while the form
    // stores an index, so both must come from the same list and position.
    PageInputs shown;
    shown.page = page.id;
    shown.profile = static_cast<int>(profiles.size() / 2);
    // Used up in the order of the page's fields, leaving out the length. The index is not checked,
    // so a linear page may have at most three other sizes.
    const char* sizes[] = {"25,5", "40", "3"};  // inner before outer, wall last
    std::size_t next = 0;
    for (FieldId id : page.modes[0].sources) {
      const std::string text = id == page.length->id ? "1,45" : sizes[next++];
      row.sizes.push_back({id, text});
      shown.Size(id) = text;
    }
    ItemInputs other = row;
    // Relies on the length being the page's first field. Were it another size, the two rows would
    // differ in cross-section and OnlyGroup would find two groups.
    other.sizes[0].second = "3,3";
    other.count = "5";
    const GroupPlan plan = Planned(OnlyGroup({row, other}), "6000; 12000", {20, 50, 3'000});
    ASSERT_FALSE(plan.purchases.empty());
    std::int64_t grams = 0;
    for (const StockPurchase& purchase : plan.purchases) {
      // The purchase is weighed as one form entry, bar length times number of bars, so its mass is
      // rounded once and not once per bar.
      shown.Size(page.length->id) = TenthsToMetresText(purchase.stock);
      shown.count = IntegerText(purchase.bars);
      const PageResult result = CalculatePage(shown);
      ASSERT_TRUE(result.HasResults()) << result.error;
      // The form shows kilograms with up to three decimals, so thousandths of the shown number are
      // grams.
      EXPECT_EQ(purchase.grams, *ShownThousandths(result.outcome.mass.text));
      EXPECT_EQ(purchase.costKopecks, RowCostKopecks(purchase.grams, kPrice));
      grams += purchase.grams;
    }
    // The plan's mass is the sum of the already rounded purchases, so it agrees with the lines the
    // user sees.
    EXPECT_EQ(plan.grams, grams);
    // The waste is weighed as a single piece of the total waste length, again with one rounding.
    shown.Size(page.length->id) = TenthsToMetresText(plan.wasteLength);
    shown.count = "1";
    EXPECT_EQ(plan.wasteGrams, *ShownThousandths(CalculatePage(shown).outcome.mass.text));
  }
}

TEST(ParseStockList, ReadsLengthsAndLimits) {
  // Entries are millimetres with an optional ":limit" on the number of bars. Spaces do not matter,
  // and 36,6 mm becomes 366 tenths. Writing the list back gives one uniform spacing.
  const auto stock = ParseStockList(" 6000;12000:4 ; 36,6");
  ASSERT_TRUE(stock.Ok()) << stock.Error();
  ASSERT_EQ(stock->size(), 3u);
  EXPECT_EQ((*stock)[0].length, 60'000);
  EXPECT_FALSE((*stock)[0].limit.has_value());
  EXPECT_EQ((*stock)[1].length, 120'000);
  EXPECT_EQ((*stock)[1].limit, 4);
  EXPECT_EQ((*stock)[2].length, 366);
  EXPECT_EQ(StockListText(*stock), "6000; 12000:4; 36,6");
}

TEST(ParseStockList, RefusesWithAReason) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // A list of separators alone is as empty as no text. 2147483648 is one more than a signed 32-bit
  // integer holds, and the twenty nines exceed 64 bits, so both must end in a refusal and not wrap
  // round.
  const Case cases[] = {{"", "хотя бы одну"},
                        {" ; ", "хотя бы одну"},
                        {"0", "больше нуля"},
                        {"6000:x", "после двоеточия"},
                        {"6000; 6000", "указана дважды"},
                        {"6 м", "«м»"},
                        {"6000,55", "одного знака"},
                        // Too long a length is said to be too long, not to have decimals.
                        {"2147483648", "не больше 1\u00A0000\u00A0000\u00A0000 мм"},
                        {"99999999999999999999", "не больше"},
                        {"6000,x", "нужно число миллиметров"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto stock = ParseStockList(c.text);
    ASSERT_FALSE(stock.Ok());
    EXPECT_NE(stock.Error().find(c.reason), std::string::npos) << stock.Error();
  }
}

TEST(GroupSummary, SaysWhatToBuyAndWhy) {
  BillOfMaterials bill;
  bill.Add(SteelTube("1,45", "37", 8'500'000));
  // The same tube at another price, which calls for the notice about differing prices. Its 1 m
  // piece fits beside the 37th long one on the tenth bar, so there are still 10 bars to buy.
  bill.Add(SteelTube("1", "1", 9'000'000));
  // The length is not a number, so this third row is reported as left out and does not stop the
  // plan.
  bill.Add(SteelTube("x", "1"));
  BillCutGroup group = BillCutGroups(bill).at(0);
  const GroupPlan plan = Planned(group, "6000", {20, 0, 100'000});
  const std::vector<std::string> lines = GroupSummary(plan);
  // The lines are joined so that the checks do not depend on which line holds a phrase.
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  EXPECT_NE(all.find("Купить заготовок 6000 мм: 10 шт, "), std::string::npos) << all;
  EXPECT_NE(all.find("Отход: "), std::string::npos) << all;
  EXPECT_NE(all.find("разные цены"), std::string::npos) << all;
  EXPECT_NE(all.find("Строка 3 не вошла в раскрой"), std::string::npos) << all;
  EXPECT_NE(all.find("оптимально (доказано)"), std::string::npos) << all;
}

}  // namespace
