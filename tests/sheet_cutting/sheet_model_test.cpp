/*
 * Tests the checks a cutting job passes before planning, and how one sheet is priced. One valid
 * job serves as the base: each refusal case spoils a fresh copy of it and looks for a fragment of
 * the message. Lengths are in tenths of a millimetre, so 30000 × 15000 is the sheet that messages
 * call 1500 × 3000.
 */
#include "sheet_cutting/sheet_model.h"

#include <gtest/gtest.h>

namespace {

SheetJob OneSheetJob() {
  SheetJob job;
  job.parts.push_back({4000, 2000, 3, "косынка"});
  job.sheets.push_back({30000, 15000, std::nullopt, std::nullopt});
  return job;
}

TEST(SheetJobCheck, RefusesWhatCannotBeCutWithAClearReason) {
  // The changes are plain function pointers, so the lambdas can capture nothing.
  struct Case {
    const char* what;
    void (*change)(SheetJob&);
    const char* message;
  };
  const Case cases[] = {
      {"no parts", [](SheetJob& j) { j.parts.clear(); }, "Нет деталей"},
      {"no sheets", [](SheetJob& j) { j.sheets.clear(); }, "Не указан ни один размер листа"},
      {"zero count", [](SheetJob& j) { j.parts[0].count = 0; }, "Количество в строке 1"},
      {"four stages", [](SheetJob& j) { j.settings.stages = 4; }, "2 или 3"},
      {"trim eats the sheet", [](SheetJob& j) { j.settings.trim = 7500; }, "не оставляет места"},
      {"part larger than every sheet",
       [](SheetJob& j) { j.parts[0].length = 31000; },
       "Деталь 3100 × 200 «косынка» не помещается ни на один лист (1500 × 3000)"},
      {"rotation forbidden where only rotated fits",
       [](SheetJob& j) {
         // Only turned does it fit: 20000 exceeds the sheet's width of 15000 but not its length of
         // 30000.
         j.parts[0] = {1000, 20000, 1, "", false};
       },
       "не помещается"},
      {"price on one size only",
       [](SheetJob& j) {
         j.sheets[0].cost = 100;
         j.sheets.push_back({25000, 12500, std::nullopt, std::nullopt});
       },
       "Цена указана не для всех"},
  };
  for (const Case& c : cases) {
    SheetJob job = OneSheetJob();
    c.change(job);
    const Status status = CheckSheetJob(job);
    ASSERT_FALSE(status.Ok()) << c.what;
    EXPECT_NE(status.Error().find(c.message), std::string::npos) << c.what << ": " << status.Error();
  }
  // The untouched job passes, so each refusal above comes from its change alone.
  EXPECT_TRUE(CheckSheetJob(OneSheetJob()).Ok());
}

TEST(SheetJobCheck, ARotatablePartFitsCrosswiseAndTrimCountsOnBothEdges) {
  const SheetSize sheet{30000, 15000, std::nullopt, std::nullopt};
  SheetSettings settings;
  EXPECT_TRUE(PartFitsSheet({1000, 20000, 1, "", true}, sheet, settings));
  EXPECT_FALSE(PartFitsSheet({1000, 20000, 1, "", false}, sheet, settings));
  // Trim comes off both edges: 30000 − 2 × 100 = 29800, and one tenth more is refused.
  settings.trim = 100;
  EXPECT_TRUE(PartFitsSheet({29800, 14800, 1, "", false}, sheet, settings));
  EXPECT_FALSE(PartFitsSheet({29801, 14800, 1, "", false}, sheet, settings));
}

TEST(SheetJobCheck, CostIsAreaUnlessEverySizeIsPriced) {
  SheetJob job = OneSheetJob();
  job.sheets.push_back({25000, 12500, std::nullopt, std::nullopt});
  // One size without a price makes area the cost of all.
  EXPECT_EQ(SheetCost(job, job.sheets[0]), 30000LL * 15000);
  job.sheets[0].cost = 700;
  job.sheets[1].cost = 500;
  EXPECT_EQ(SheetCost(job, job.sheets[1]), 500);
}

}  // namespace
