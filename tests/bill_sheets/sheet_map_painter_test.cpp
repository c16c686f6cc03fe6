#include "bill_sheets/sheet_map_painter.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace {

// A sheet's map draws nothing beside the sheet, however wide the kerf of a cut at its edge: in
// the window the maps of other groups lie there.
TEST(SheetMapPainter, NothingIsDrawnOffTheSheet) {
  int argc = 3;
  char name[] = "test", option[] = "-platform", platform[] = "offscreen";
  char* argv[] = {name, option, platform, nullptr};
  const QGuiApplication application(argc, argv);

  SheetJob job;
  job.parts.push_back({10'000, 4'000, 1, ""});
  job.sheets.push_back({30'000, 15'000, std::nullopt, std::nullopt});
  job.settings.kerf = 10'000;
  const SheetPattern pattern{0, 1, {{0, 0, 0, 10'000, 4'000, false}}};
  PatternCuts cuts;
  cuts.cuts.push_back({1, 1, true, 14'000, 0, 30'000});   // its kerf runs 9 000 off the sheet
  cuts.cuts.push_back({2, 2, false, 25'000, 0, 15'000});  // and 5 000 past its end

  constexpr double kPerTenth = 0.01;  // the sheet is 300 × 150 pixels
  const QPoint origin(100, 100);
  QImage image(500, 350, QImage::Format_RGB32);
  image.fill(Qt::black);
  {
    QPainter painter(&image);
    PaintSheetPattern(painter, origin, kPerTenth, job, pattern, cuts);
  }
  const QRect sheet(origin, QSize(300, 150));
  const QRect withOutline = sheet.adjusted(-2, -2, 2, 2);
  int drawnOff = 0;
  int drawnOn = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const bool black = image.pixel(x, y) == qRgb(0, 0, 0);
      if (!withOutline.contains(x, y) && !black) ++drawnOff;
      if (sheet.contains(x, y) && !black) ++drawnOn;
    }
  }
  EXPECT_EQ(drawnOff, 0);
  EXPECT_GT(drawnOn, 300 * 150 / 2) << "the sheet itself is drawn";
}

}  // namespace
