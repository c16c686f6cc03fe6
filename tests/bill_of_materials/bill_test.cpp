/*
 * Exercises the bill as an ordered list of typed rows, each kept with its computed result, through
 * adding, moving, replacing and removing. Totals and subtotals are then checked over sound,
 * unpriced, faulty and very large rows, and so is the price a new row takes over from its group.
 * The last test compares the rows with what the started form shows for the same inputs. Masses are
 * in grams, money in kopecks, and sizes are text with a decimal comma.
 */
#include "bill_of_materials/bill.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "started_page.h"

namespace {

// The window's opening tube: 0,735 kg.
ItemInputs Tube(std::optional<std::int64_t> price = std::nullopt,
                std::string profile = "Сталь Ст 3") {
  // The cross-section is (17 x 17 - 13 x 13) x 3,14 / 4 = 94,2 mm2, so 1 m is 94,2 cm3 and, at
  // 0,0078 kg per cm3, 0,73476 kg.
  return {PageId::RoundTube,
          std::move(profile),
          "",
          0,
          {{FieldId::l, "1"}, {FieldId::d1, "13"}, {FieldId::d2, "17"}},
          "1",
          price};
}

ItemInputs Bar(std::string length, std::optional<std::int64_t> price = std::nullopt) {
  return {PageId::RoundBar,
          "Сталь Ст 3",
          "",
          0,
          {{FieldId::ls, std::move(length)}, {FieldId::ds, "20"}},
          "1",
          price};
}

ItemInputs Channel(std::optional<std::int64_t> price = std::nullopt) {
  return {PageId::Channel, "10П", "", 0, {{FieldId::lshvel, "1"}}, "1", price};
}

std::vector<std::string> Counts(const BillOfMaterials& bill) {
  std::vector<std::string> counts;
  for (const BillItem& item : bill.Items()) counts.push_back(item.inputs.count);
  return counts;
}

// The count text doubles as a tag by which Counts can tell otherwise equal rows apart.
ItemInputs Numbered(const char* count) {
  ItemInputs inputs = Tube();
  inputs.count = count;
  return inputs;
}

TEST(BillOfMaterials, AddRemoveMoveReplace) {
  BillOfMaterials bill;
  for (const char* count : {"1", "2", "3", "4"}) bill.Add(Numbered(count));
  EXPECT_EQ(Counts(bill), (std::vector<std::string>{"1", "2", "3", "4"}));

  // The second index is the row's place after the move: row 0 ends up last of four, and the rest
  // close up in their old order.
  bill.Move(0, 3);
  EXPECT_EQ(Counts(bill), (std::vector<std::string>{"2", "3", "4", "1"}));
  bill.Move(2, 0);
  EXPECT_EQ(Counts(bill), (std::vector<std::string>{"4", "2", "3", "1"}));
  bill.Move(1, 1);
  EXPECT_EQ(Counts(bill), (std::vector<std::string>{"4", "2", "3", "1"}));

  bill.Remove(1);
  EXPECT_EQ(Counts(bill), (std::vector<std::string>{"4", "3", "1"}));
  // Three rows are left, so 3 is the first index past the end, both for removing and as the target
  // of a move.
  EXPECT_THROW(bill.Remove(3), std::out_of_range);
  EXPECT_THROW(bill.Move(0, 3), std::out_of_range);

  // Each row keeps its own result through the moves: 4 x 94,2 cm3 x 0,0078 = 2,93904 kg.
  EXPECT_EQ(bill.Items()[0].result.mass, "2,939");
  EXPECT_EQ(bill.Items()[2].result.mass, "0,735");

  const BillOfMaterials before = bill;
  bill.Replace(1, Bar("2"));
  EXPECT_EQ(bill.Items()[1].inputs, Bar("2"));
  EXPECT_EQ(bill.Items()[1].result, ComputeItem(Bar("2")));
  EXPECT_EQ(bill.Items()[0], before.Items()[0]);
  EXPECT_EQ(bill.Items()[2], before.Items()[2]);
  EXPECT_FALSE(bill == before);  // the snapshot is a separate value
  EXPECT_EQ(before.Items()[1].inputs.count, "3");
}

TEST(BillOfMaterials, ErrorRowsStayWithTheirTextAndCountApart) {
  BillOfMaterials bill;
  bill.Add(Tube(8'500'000));
  ItemInputs equals = Tube(8'500'000);
  equals.sizes[0].second = "=";
  ItemInputs noCount = Tube(8'500'000);
  noCount.count = "";
  bill.Add(equals);
  bill.Add(noCount);
  bill.Add(Tube(8'500'000, "Сталь Ст 99"));

  // Faulty rows keep their place and the text as typed, so the user can correct them.
  ASSERT_EQ(bill.Size(), 4u);
  EXPECT_EQ(bill.Items()[1].inputs, equals);
  EXPECT_EQ(bill.Items()[1].result.error, "Длина: «=» — не число");
  EXPECT_EQ(bill.Items()[2].result.error, "Не заполнено поле «Количество, шт»");
  EXPECT_EQ(bill.Items()[3].result.error, "Нет такого материала: Сталь Ст 99");

  // Only the first row counts towards the sums: 735 g at 85 000 руб/т is 62,475 руб, rounded up to
  // 6248 kopecks.
  const BillTotals totals = bill.Totals();
  EXPECT_EQ(totals.rows, 1);
  EXPECT_EQ(totals.errorRows, 3);
  EXPECT_EQ(totals.grams, 735);
  EXPECT_EQ(totals.costKopecks, 6248);

  // Correcting the row recomputes it.
  noCount.count = "2";
  bill.Replace(2, noCount);
  EXPECT_TRUE(bill.Items()[2].result.Ok());
  EXPECT_EQ(bill.Totals().grams, 735 + 1470);
}

TEST(BillOfMaterials, TotalCostIsTheSumOfRoundedRowCosts) {
  BillOfMaterials bill;
  // Two rows of 62,475 rub each: 62,48 + 62,48, not the rounded 124,95 of the whole mass.
  bill.Add(Tube(8'500'000));
  bill.Add(Tube(8'500'000));
  bill.Add(Channel());  // no price: mass counts, cost does not
  const BillTotals totals = bill.Totals();
  const ItemResult channel = ComputeItem(Channel());
  EXPECT_EQ(totals.grams, 735 + 735 + channel.grams);
  EXPECT_EQ(totals.costKopecks, 12'496);
  EXPECT_EQ(totals.rows, 3);
  // The channel is counted in rows as well; this number tells how many of them the total cost does
  // not cover.
  EXPECT_EQ(totals.unpricedRows, 1);
  EXPECT_EQ(totals.errorRows, 0);
  EXPECT_FALSE(totals.overflow);
}

TEST(BillOfMaterials, LargeValuesAreExactOrFlagged) {
  BillOfMaterials bill;
  // 1E15 m of strip 1 x 1 mm of Ст 3: 7 800 000 000 000 kg, at 92233720368547,75 rub/t.
  // Typed over the window's 15 x 15 mm, that length alone would overflow the volume.
  const ItemInputs strip{
      PageId::Strip,
      "Сталь Ст 3",
      "",
      0,
      {{FieldId::ll, "1000000000000000"}, {FieldId::al, "1"}, {FieldId::bl, "1"}},
      "1",
      9'223'372'036'854'775};
  // 1 m of 1 mm2 is 1 cm3, so the volume is 1E15 cm3 and the mass 7,8E12 kg. At this price the
  // cost is about 7,2E25 kopecks, far beyond a 64-bit integer, so the row reports an error but
  // still shows its mass.
  bill.Add(strip);
  EXPECT_EQ(bill.Items()[0].result.mass, "7800000000000");
  EXPECT_EQ(bill.Items()[0].result.error, "Стоимость строки слишком велика");

  // Each row's cost fits; their sum does not.
  BillOfMaterials dear;
  ItemInputs fits = strip;
  // 7,8E9 t at this price is just under 6E18 kopecks, within the 64-bit limit of about 9,2E18. Two
  // such rows come to about 1,2E19 and exceed it, while their mass still adds up exactly.
  fits.pricePerTonneKopecks = 769'230'769;
  for (int i = 0; i < 2; ++i) dear.Add(fits);
  EXPECT_EQ(dear.Items()[0].result.costKopecks, 5'999'999'998'200'000'000);
  EXPECT_EQ(dear.Totals().grams, 15'600'000'000'000'000);
  EXPECT_TRUE(dear.Totals().overflow);
  // The flag describes the rows present now, so it clears once the sum fits again.
  dear.Remove(1);
  EXPECT_FALSE(dear.Totals().overflow);
}

TEST(BillOfMaterials, SubtotalsByMaterialOrProfile) {
  BillOfMaterials bill;
  bill.Add(Tube(8'500'000));
  bill.Add(Channel(9'000'000));
  bill.Add(Bar("1", 8'500'000));  // same material as the tube: same group
  bill.Add(Tube(1'000'000, "Медь М1"));
  // A row that cannot be computed still belongs to its material's group, where it raises errorRows
  // and adds nothing to the sums.
  ItemInputs broken = Bar("=");
  bill.Add(broken);

  const auto subtotals = bill.Subtotals();
  // Groups come in the order of their first rows. Tubes and bars are grouped by material, the
  // channel by its kind and profile.
  ASSERT_EQ(subtotals.size(), 3u);
  EXPECT_EQ(subtotals[0].group, "Сталь Ст 3");
  EXPECT_EQ(subtotals[1].group, "Швеллер 10П");
  EXPECT_EQ(subtotals[2].group, "Медь М1");

  const ItemResult bar = ComputeItem(Bar("1", 8'500'000));
  EXPECT_EQ(subtotals[0].totals.grams, 735 + bar.grams);
  EXPECT_EQ(subtotals[0].totals.costKopecks, 6248 + *bar.costKopecks);
  EXPECT_EQ(subtotals[0].totals.rows, 2);
  EXPECT_EQ(subtotals[0].totals.errorRows, 1);

  // Subtotals must add up to the bill's totals, so no row may be dropped or counted twice.
  std::int64_t grams = 0;
  std::int64_t cost = 0;
  for (const auto& subtotal : subtotals) {
    grams += subtotal.totals.grams;
    cost += subtotal.totals.costKopecks;
  }
  EXPECT_EQ(grams, bill.Totals().grams);
  EXPECT_EQ(cost, bill.Totals().costKopecks);
}

TEST(BillOfMaterials, NewRowTakesTheLastPriceOfItsGroup) {
  BillOfMaterials bill;
  bill.Add(Tube(8'500'000));
  // Items() may be evaluated before Add runs, so this form relies on its giving the bill's own
  // list and not a copy, which would lack the new row.
  EXPECT_EQ(bill.Items()[bill.Add(Bar("1"))].inputs.pricePerTonneKopecks, 8'500'000);
  EXPECT_FALSE(bill.Items()[bill.Add(Channel())].inputs.pricePerTonneKopecks);
  // Another material is another group, so the steel price is not taken over.
  EXPECT_FALSE(bill.Items()[bill.Add(Tube(std::nullopt, "Медь М1"))].inputs.pricePerTonneKopecks);

  bill.Add(Tube(9'100'000));  // a later price wins
  EXPECT_EQ(bill.Items()[bill.Add(Tube())].inputs.pricePerTonneKopecks, 9'100'000);
  EXPECT_EQ(bill.Items().back().result.costKopecks, 6689);  // 735 g x 91 000 rub/t = 66,885

  bill.Replace(0, Tube(7'000'000));  // a replaced price is remembered as well
  EXPECT_EQ(bill.LastPrice("Сталь Ст 3"), 7'000'000);
  // Unlike Add, Replace does not fill in the remembered price, and clearing a row's price does not
  // make the bill forget it.
  bill.Replace(0, Tube());  // and a row may be left without one
  EXPECT_FALSE(bill.Items()[0].inputs.pricePerTonneKopecks);
  EXPECT_EQ(bill.LastPrice("Сталь Ст 3"), 7'000'000);

  // I-beam grades are told apart by family.
  const ItemInputs steel{
      PageId::IBeam, "10", "Стальной горячекатаный", 0, {{FieldId::ldv, "1"}}, "1", 12'000'000};
  bill.Add(steel);
  ItemInputs other = steel;
  // The copied price must go first, or the check below would find it whether or not Add had filled
  // one in.
  other.pricePerTonneKopecks.reset();
  other.profile = "430170";
  other.family = "Алюминиевый неравнополочный";
  EXPECT_FALSE(bill.Items()[bill.Add(other)].inputs.pricePerTonneKopecks);
}

TEST(BillOfMaterials, RowsMatchTheStartedFormForEveryPage) {
  BillOfMaterials bill;
  // Rows are appended in the order of the cases, so index i below means the same page in both
  // lists.
  for (const PageDrive& drive : PageCases()) bill.Add(InputsOf(drive));
  std::int64_t grams = 0;
  for (std::size_t i = 0; i < PageCases().size(); ++i) {
    const Shown shown = ShowOnStartedForm(PageCases()[i]);
    EXPECT_EQ(bill.Items()[i].result.mass, shown.mass);
    grams += bill.Items()[i].result.grams;
  }
  EXPECT_EQ(bill.Totals().grams, grams);
  // Faulty rows are not counted here, so this also proves that every case was computed.
  EXPECT_EQ(bill.Totals().rows, static_cast<int>(PageCases().size()));
}

}  // namespace
