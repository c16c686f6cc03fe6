/*
 * Plans a small bill, writes its cutting cards to a PDF and reads the text back with the pdftotext
 * command, which must be installed. SamplePlans takes the whole way from bill rows to a priced
 * plan, and PdfText turns the written file into one string. The expected cards, cuts and offcuts
 * are mostly taken from the plan itself, so they follow whatever layout the solver chose. The last
 * tests cover a path that cannot be written and an empty list of plans.
 */
#include "bill_sheets/sheet_cards_pdf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "bill_sheets/sheet_sizes.h"
#include "sheet_cutting/sheet_solver.h"

namespace {

// Material and thickness are fixed, so all rows made here fall into one group; SamplePlans relies
// on that when it takes only the first. The price is 85 000 roubles per tonne in kopecks.
ItemInputs Sheet(std::string length, std::string width, std::string count) {
  return {PageId::Strip,
          "Сталь Ст 3",
          "",
          0,
          {{FieldId::ll, std::move(length)}, {FieldId::al, std::move(width)}, {FieldId::bl, "6"}},
          std::move(count),
          8'500'000};
}

std::vector<SheetGroupPlan> SamplePlans() {
  BillOfMaterials bill;
  bill.Add(Sheet("1,2", "800", "3"));
  bill.Add(Sheet("0,6", "400", "5"));
  const BillSheetGroup group = BillSheetGroups(bill).at(0);
  SheetSettings settings;
  // Settings are in tenths of a millimetre: a kerf of 3 mm, a trim of 10 mm, and offcuts kept from
  // 300 × 300 mm. The card test looks for the first two in the PDF, so change both places
  // together.
  settings.kerf = 30;
  settings.trim = 100;
  settings.keepLength = 3'000;
  settings.keepWidth = 3'000;
  SheetJob job = SheetGroupJob(group, *ParseSheetSizes("1500×3000"), settings, true);
  Expected<SheetPlan> plan = SolveSheetPlan(job);
  EXPECT_TRUE(plan.Ok()) << plan.Error();
  // The job and the plan are moved into the result and must not be used after this; tests reach
  // them through the SheetGroupPlan.
  Expected<SheetGroupPlan> priced = PriceSheetGroupPlan(group, std::move(job), std::move(*plan));
  EXPECT_TRUE(priced.Ok()) << priced.Error();
  return {*priced};
}

// The text in the order it is drawn, so that a table's cells stay in their rows.
std::string PdfText(const std::filesystem::path& pdf) {
  // The final dash sends the text to standard output, where the pipe reads it. The quotes keep a
  // path with spaces, such as "Раскрой листа.pdf", a single argument.
  const std::string command = "pdftotext -raw '" + pdf.string() + "' -";
  // With pclose as the deleter the pipe is closed on every way out. If popen fails the pointer is
  // null, the loop below does not run and the result is an empty text.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string text;
  char buffer[4096];
  while (pipe && fgets(buffer, sizeof buffer, pipe.get())) text += buffer;
  return text;
}

// The directory's name ends with the test's name, so the tests of one run do not write over each
// other. TearDown removes it with all it holds, so a test need not delete its files.
class SheetCardsPdf : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("sheet-cards-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(SheetCardsPdf, OneCardPerPatternWithEveryCutAndDimension) {
  const std::vector<SheetGroupPlan> plans = SamplePlans();
  const std::filesystem::path pdf = dir_ / "Раскрой листа.pdf";
  const Status written = WriteSheetCardsPdfAnywhere(plans, pdf.string());
  ASSERT_TRUE(written.Ok()) << written.Error();
  const std::string text = PdfText(pdf);
  const std::size_t patterns = plans[0].plan.patterns.size();
  ASSERT_GE(patterns, 1u);
  // Cards are numbered from 1, so a plan of two patterns must show "№1 из 2" and "№2 из 2".
  for (std::size_t i = 1; i <= patterns; ++i) {
    const std::string card =
        "Карта раскроя листа №" + std::to_string(i) + " из " + std::to_string(patterns);
    EXPECT_NE(text.find(card), std::string::npos) << card << "\n" << text;
  }
  // These follow from SamplePlans: 30 tenths are shown as 3 mm, 100 as 10 mm, and the row typed as
  // 1,2 m by 800 mm as "1200 × 800".
  for (const char* expected :
       {"Лист 6 мм, Сталь Ст 3", "Ширина реза: 3 мм", "Обрезка кромки: 10 мм", "Резы по порядку",
        "Лист 1500 × 3000 мм", "1200 × 800 — ", "(стр. 1)", "(стр. 2)", "Итог по группе",
        "Купить листов 1500 × 3000 мм"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
  // Every cut of every pattern is listed with where it runs (the text's spacing aside).
  std::string packed = text;
  // The cells of a table row may come out parted by spaces or line breaks, so both are removed and
  // the row is sought as one run of characters.
  packed.erase(
      std::remove_if(packed.begin(), packed.end(), [](char c) { return c == ' ' || c == '\n'; }),
      packed.end());
  for (const PatternCuts& cuts : plans[0].cuts) {
    for (const GuillotineCut& cut : cuts.cuts) {
      // Direction, axis and position come first, then the other axis with the cut's span. A cut
      // along the length at 8 000 tenths running from 100 to 900 is sought as "вдольy800x10–90".
      const std::string where = std::string(cut.alongLength ? "вдольy" : "поперёкx") +
                                MillimetreText(cut.position) + (cut.alongLength ? "x" : "y") +
                                MillimetreText(cut.from) + "–" + MillimetreText(cut.to);
      EXPECT_NE(packed.find(where), std::string::npos) << where;
    }
  }
}

// A kept offcut is named one way wherever the user meets it: on the sheet's map, in the card's
// line of what one sheet gives and in the group's summary, its longer side first.
TEST_F(SheetCardsPdf, AKeptOffcutIsNamedAlikeOnTheMapTheCardAndTheSummary) {
  const std::vector<SheetGroupPlan> plans = SamplePlans();
  const std::filesystem::path pdf = dir_ / "offcuts.pdf";
  ASSERT_TRUE(WriteSheetCardsPdfAnywhere(plans, pdf.string()).Ok());
  const std::string text = PdfText(pdf);
  std::size_t kept = 0;
  for (const PatternCuts& cuts : plans[0].cuts) {
    for (const WastePiece& piece : cuts.waste) {
      if (!piece.kept) continue;
      ++kept;
      const std::string named = OffcutSizeText(piece.length, piece.width);
      const Tenths longer = std::max(piece.length, piece.width);
      const Tenths shorter = std::min(piece.length, piece.width);
      EXPECT_EQ(named, MillimetreText(longer) + " × " + MillimetreText(shorter));
      // On the map the word and the size are separate lines of text, hence the line breaks on both
      // sides of the size.
      EXPECT_NE(text.find("остаток\n" + named + "\n"), std::string::npos)
          << "the map: " << named << "\n"
          << text;
      EXPECT_NE(text.find("Деловой остаток: " + named), std::string::npos)
          << "the card: " << named << "\n"
          << text;
      EXPECT_NE(text.find(named + " мм × "), std::string::npos) << "the summary: " << named << "\n"
                                                                << text;
      // A square reads the same both ways, so only unequal sides can be turned. The search covers
      // the whole PDF: a part or sheet written with the same two sides, shorter first, would fail
      // it too.
      if (longer != shorter) {
        const std::string turned = MillimetreText(shorter) + " × " + MillimetreText(longer);
        EXPECT_EQ(text.find(turned), std::string::npos) << turned << "\n" << text;
      }
    }
  }
  // Without this the loop above could pass having checked nothing.
  EXPECT_GT(kept, 0u) << "the sample keeps an offcut";
}

TEST_F(SheetCardsPdf, AFailedWriteLeavesTheOldFile) {
  // SetUp does not create the inner directory "нет", so the file has nowhere to go. The error must
  // name the full path, and nothing may appear there.
  const std::filesystem::path pdf = dir_ / "нет" / "Раскрой листа.pdf";
  const Status written = WriteSheetCardsPdfAnywhere(SamplePlans(), pdf.string());
  ASSERT_FALSE(written.Ok());
  EXPECT_NE(written.Error().find(pdf.string()), std::string::npos) << written.Error();
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(SheetCardsPdf, NoPlansMakeOnePageSayingSo) {
  const std::filesystem::path pdf = dir_ / "empty.pdf";
  // An empty list is not an error: the write succeeds and the page says that there is nothing to
  // cut.
  ASSERT_TRUE(WriteSheetCardsPdfAnywhere({}, pdf.string()).Ok());
  EXPECT_NE(PdfText(pdf).find("Нет групп для раскроя листа"), std::string::npos);
}

}  // namespace
