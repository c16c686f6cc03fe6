/*
 * Checks how typed sheet sizes and the smallest offcut worth keeping are read, and which sizes are
 * offered for a thickness. A parsed size has its longer side as the length, in tenths of a
 * millimetre, and a number after a colon limits the count of sheets. Bad input gives an error in
 * Russian, in which the tests look for a telling part.
 */
#include "bill_sheets/sheet_sizes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(ParseSheetSizes, ListsAsTyped) {
  struct Case {
    const char* text;
    std::vector<std::tuple<Tenths, Tenths, std::optional<std::int64_t>>> sizes;  // length, width
  };
  // Empty entries between semicolons are passed over, and a decimal comma is read exactly: 1000,5
  // mm is 10 005 tenths.
  const Case cases[] = {
      {"1250×2500", {{25'000, 12'500, {}}}},
      {"1250x2500; 1500 × 3000:4", {{25'000, 12'500, {}}, {30'000, 15'000, 4}}},
      {" 3000х1500 ;; ", {{30'000, 15'000, {}}}},  // Cyrillic х, longer side first
      {"1000,5×2000", {{20'000, 10'005, {}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Expected<std::vector<SheetSize>> sizes = ParseSheetSizes(c.text);
    ASSERT_TRUE(sizes.Ok()) << sizes.Error();
    ASSERT_EQ(sizes->size(), c.sizes.size());
    for (std::size_t i = 0; i < c.sizes.size(); ++i) {
      EXPECT_EQ((*sizes)[i].length, std::get<0>(c.sizes[i]));
      EXPECT_EQ((*sizes)[i].width, std::get<1>(c.sizes[i]));
      EXPECT_EQ((*sizes)[i].limit, std::get<2>(c.sizes[i]));
    }
    // The text made of them reads back the same.
    const Expected<std::vector<SheetSize>> again = ParseSheetSizes(SheetSizesText(*sizes));
    ASSERT_TRUE(again.Ok()) << again.Error();
    // Writing settles on one form: however the list was typed, its written text does not change
    // after another reading.
    EXPECT_EQ(SheetSizesText(*again), SheetSizesText(*sizes));
  }
}

TEST(ParseSheetSizes, BadListsAreRefusedInRussian) {
  // "1500×3000; 3000×1500" is a duplicate because both entries become 30 000 × 15 000 once the
  // longer side is put first.
  const std::pair<const char*, const char*> cases[] = {
      {"", "хотя бы один размер"}, {" ; ", "хотя бы один размер"},
      {"1500", "«1500»"},          {"1500×3000; 3000×1500", "указан дважды"},
      {"1500×0", "больше нуля"},   {"1500×3000:много", "целое число листов"},
  };
  for (const auto& [text, says] : cases) {
    SCOPED_TRACE(text);
    const Expected<std::vector<SheetSize>> sizes = ParseSheetSizes(text);
    ASSERT_FALSE(sizes.Ok());
    EXPECT_NE(sizes.Error().find(says), std::string::npos) << sizes.Error();
  }
}

TEST(ParseKeepSize, EitherWayRoundOrNone) {
  // A lone 0 is a valid answer and gives a size of zero, while an empty text is refused below.
  const Expected<KeepSize> none = ParseKeepSize(" 0 ");
  ASSERT_TRUE(none.Ok());
  EXPECT_EQ(none->length, 0);
  EXPECT_EQ(none->width, 0);
  for (const char* text : {"300×500", "500 x 300", "500х300"}) {
    const Expected<KeepSize> keep = ParseKeepSize(text);
    ASSERT_TRUE(keep.Ok()) << keep.Error();
    EXPECT_EQ(keep->length, 5'000);
    EXPECT_EQ(keep->width, 3'000);
  }
  // The count after a colon belongs to sheet lists only, so "300×500:2" is refused here.
  for (const char* text : {"", "300", "300×500:2", "-300×500"}) {
    SCOPED_TRACE(text);
    const Expected<KeepSize> keep = ParseKeepSize(text);
    ASSERT_FALSE(keep.Ok());
    EXPECT_NE(keep.Error().find("Деловой остаток"), std::string::npos) << keep.Error();
  }
}

// The sizes offered come from the common four, and a thicker sheet is never offered smaller.
TEST(DefaultSheetSizes, CommonSizesGrowingWithThickness) {
  const std::vector<std::pair<Tenths, Tenths>> common = {
      {25'000, 12'500}, {30'000, 15'000}, {60'000, 15'000}, {60'000, 20'000}};
  std::int64_t largest = 0;
  // Every tenth of a millimetre up to 100 mm is tried, so a step down at any single thickness is
  // found.
  for (Tenths thickness = 1; thickness <= 1'000; thickness += 1) {
    const std::vector<SheetSize> sizes = DefaultSheetSizes(thickness);
    ASSERT_FALSE(sizes.empty());
    std::int64_t area = 0;
    for (const SheetSize& size : sizes) {
      EXPECT_NE(std::find(common.begin(), common.end(), std::make_pair(size.length, size.width)),
                common.end());
      EXPECT_FALSE(size.limit.has_value());
      area = std::max(area, size.length * size.width);
    }
    // Only the largest sheet offered is compared with the one before, so small sizes may drop out
    // as the thickness grows.
    EXPECT_GE(area, largest) << thickness;
    largest = area;
  }
  // Zero lies outside the loop and gets a list as long as the common one.
  EXPECT_EQ(DefaultSheetSizes(0).size(), common.size());
}

}  // namespace
