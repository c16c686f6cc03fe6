/*
 * Checks which sheet-cutting jobs CheckSheetJob accepts and the words it refuses with, then the
 * fit and cost rules through PartFitsSheet and SheetCost. Nearly all cases start from OneSheetJob,
 * a job that passes, and change only what they are about. Lengths are in tenths of a millimetre,
 * while messages give millimetres.
 */
#include "sheet_cutting/sheet_model.h"

#include <gtest/gtest.h>

namespace {

// Three parts of 400 × 200 mm on a sheet of 3000 × 1500 mm, with no price. The limits in the cases
// below are worked out from these sizes.
SheetJob OneSheetJob() {
  SheetJob job;
  job.parts.push_back({4000, 2000, 3, "косынка"});
  job.sheets.push_back({30000, 15000, std::nullopt, std::nullopt});
  return job;
}

TEST(SheetJobCheck, RefusesWhatCannotBeCutWithAClearReason) {
  struct Case {
    const char* what;
    void (*change)(SheetJob&);
    const char* message;
  };
  // Messages are matched by a part of their text. Trim comes off both edges, so 7500 leaves 15000
  // - 2 × 7500 = 0 of the width. The part of 1000 × 20000 would fit the sheet only when turned,
  // which its last field forbids.
  const Case cases[] = {
      {"no parts", [](SheetJob& j) { j.parts.clear(); }, "Нет деталей"},
      {"no sheets", [](SheetJob& j) { j.sheets.clear(); }, "Не указан ни один размер листа"},
      {"zero count", [](SheetJob& j) { j.parts[0].count = 0; }, "Количество в строке 1"},
      {"four stages", [](SheetJob& j) { j.settings.stages = 4; }, "2 или 3"},
      {"trim eats the sheet", [](SheetJob& j) { j.settings.trim = 7500; }, "не оставляет места"},
      {"part larger than every sheet", [](SheetJob& j) { j.parts[0].length = 31000; },
       "Деталь 3100 × 200 «косынка» не помещается ни на один лист (1500 × 3000)"},
      {"rotation forbidden where only rotated fits",
       [](SheetJob& j) {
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
    // A fresh job for each case, so that changes do not add up.
    SheetJob job = OneSheetJob();
    c.change(job);
    const Status status = CheckSheetJob(job);
    ASSERT_FALSE(status.Ok()) << c.what;
    EXPECT_NE(status.Error().find(c.message), std::string::npos)
        << c.what << ": " << status.Error();
  }
  // The unchanged job passes, so each refusal above comes from its own change.
  EXPECT_TRUE(CheckSheetJob(OneSheetJob()).Ok());
}

// A kerf is refused, as for bars, when no part and its cut fit any sheet: every part would lie
// alone with its cut running off the sheet. A part that fills a side needs no cut along it.
TEST(SheetJobCheck, AKerfMustLeaveSomePartRoomBesideItsCut) {
  struct Case {
    const char* what;
    Tenths kerf;
    Tenths trim;
    std::vector<SheetPart> parts;
    bool accepted;
  };
  const SheetPart gusset{4000, 2000, 3, "косынка"};
  // The width sets the limit for the gusset: 15000 - 2000 leaves 13000 for the kerf, and a trim of
  // 1000 on both edges lowers that to 11000. The 2000 × 4000 part needs 4000 + 13000 = 17000
  // across as it lies, but exactly 15000 when turned.
  const Case cases[] = {
      {"far wider than the sheet", 50000, 0, {gusset}, false},
      {"as wide as the sheet", 15000, 0, {gusset}, false},
      {"leaving the part's width exactly", 13000, 0, {gusset}, true},
      {"one part more than leaves room", 13001, 0, {gusset}, false},
      {"the trim counted", 11001, 1000, {gusset}, false},
      {"the trim counted, room left", 11000, 1000, {gusset}, true},
      {"room only when turned", 13000, 0, {{2000, 4000, 1, "", true}}, true},
      {"turning forbidden", 13000, 0, {{2000, 4000, 1, "", false}}, false},
      {"a part that fills the sheet needs no cut", 50000, 0, {{30000, 15000, 1, ""}}, true},
      {"one part with room is enough", 13000, 0, {{29000, 14000, 1, ""}, gusset}, true},
  };
  for (const Case& c : cases) {
    SheetJob job = OneSheetJob();
    job.parts = c.parts;
    job.settings.kerf = c.kerf;
    job.settings.trim = c.trim;
    const Status status = CheckSheetJob(job);
    EXPECT_EQ(status.Ok(), c.accepted) << c.what << ": " << status.Error();
    if (!c.accepted) {
      // Compared whole, so that a refusal for some other reason cannot pass for this one.
      EXPECT_EQ(status.Error(), "Ширина реза " + MillimetreText(c.kerf) +
                                    " мм не оставляет места деталям: ни одна деталь вместе с "
                                    "резом не помещается ни на один лист")
          << c.what;
    }
  }
}

TEST(SheetJobCheck, ARotatablePartFitsCrosswiseAndTrimCountsOnBothEdges) {
  const SheetSize sheet{30000, 15000, std::nullopt, std::nullopt};
  SheetSettings settings;
  // 20000 is more than the sheet's width of 15000 but fits along its 30000, so only the turnable
  // part goes in.
  EXPECT_TRUE(PartFitsSheet({1000, 20000, 1, "", true}, sheet, settings));
  EXPECT_FALSE(PartFitsSheet({1000, 20000, 1, "", false}, sheet, settings));
  settings.trim = 100;
  // A trim of 100 on both edges leaves 29800 × 14800, which this part fills exactly; one tenth
  // more no longer fits.
  EXPECT_TRUE(PartFitsSheet({29800, 14800, 1, "", false}, sheet, settings));
  EXPECT_FALSE(PartFitsSheet({29801, 14800, 1, "", false}, sheet, settings));
}

TEST(SheetJobCheck, CostIsAreaUnlessEverySizeIsPriced) {
  SheetJob job = OneSheetJob();
  job.sheets.push_back({25000, 12500, std::nullopt, std::nullopt});
  EXPECT_EQ(SheetCost(job, job.sheets[0]), 30000LL * 15000);
  // Both sizes get a price, because a job with only some sizes priced is refused by CheckSheetJob.
  job.sheets[0].cost = 700;
  job.sheets[1].cost = 500;
  EXPECT_EQ(SheetCost(job, job.sheets[1]), 500);
}

}  // namespace
