/*
 * Draws a group's sheet patterns as a grid of equal cells, filled row by row, each with a caption
 * above its map. layoutFor turns a width into one scale, a cell size and a number of columns, and
 * the height given to Qt, the rectangles and the painting are all worked out from it, so they
 * agree. Nothing is cached: the layout is computed anew from the plan, the font and the width
 * whenever it is asked for.
 */
#include "sheet_plan_window/sheet_map_widget.h"

#include <QPainter>
#include <algorithm>

#include "bill_sheets/sheet_map_painter.h"
#include "bill_sheets/sheet_sizes.h"
#include "foundation/decimal_text.h"
#include "qt_common/qt_text.h"

namespace {

constexpr int kLongestSheetLines = 31;  // the plan's longest sheet in lines of text, if it fits
constexpr int kGap = 16;
constexpr int kMargin = 10;  // the numbers of the edge cuts stand out of the sheet by half
constexpr double kLabelPoints = 7.5;

}  // namespace

SheetMapWidget::SheetMapWidget(SheetGroupPlan plan, QWidget* parent)
    : QWidget(parent), plan_(std::move(plan)) {
  // A narrower widget wraps the maps into more rows, so its height has to follow its width.
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

int SheetMapWidget::captionHeight() const { return fontMetrics().height() + 4; }

SheetMapWidget::Layout SheetMapWidget::layoutFor(int width) const {
  // Starting from 1 keeps the division for the scale defined when the plan has no patterns.
  Tenths longest = 1;
  Tenths widest = 1;
  for (const SheetPattern& pattern : plan_.plan.patterns) {
    const SheetSize& sheet = plan_.job.sheets.at(static_cast<std::size_t>(pattern.sheet));
    longest = std::max(longest, sheet.length);
    widest = std::max(widest, sheet.width);
  }
  Layout layout;
  const int longestPixels = kLongestSheetLines * fontMetrics().height();
  // With a font 16 pixels high the limit is 31 * 16 = 496: a width of 1100 draws the longest sheet
  // at 496, a width of 400 at 374. Below a width of 146 the floor of 120 takes over.
  const int drawn = std::max(120, std::min(longestPixels, width - kGap - kMargin));
  layout.scale = static_cast<double>(drawn) / static_cast<double>(longest);
  layout.cellWidth = drawn + kGap;
  // Every cell is as tall as the widest sheet needs, so rows line up whatever sizes they mix.
  layout.cellHeight = captionHeight() + static_cast<int>(widest * layout.scale) + kGap;
  // The last column needs no gap after it, hence the added kGap: at width 1100 with cells of 512,
  // (1100 - 10 + 16) / 512 gives 2.
  layout.columns = std::max(1, (width - kMargin + kGap) / layout.cellWidth);
  return layout;
}

int SheetMapWidget::heightForWidth(int width) const {
  const Layout layout = layoutFor(width);
  const int patterns = static_cast<int>(plan_.plan.patterns.size());
  // Rounds up: 5 patterns in 2 columns take 3 rows, and no patterns take none, leaving just the
  // margin.
  const int rows = (patterns + layout.columns - 1) / layout.columns;
  return rows * layout.cellHeight + kMargin;
}

QSize SheetMapWidget::sizeHint() const {
  // Exactly wide enough for two columns at full scale: 2 * (496 + 16) + 10 = 1034 for that 16
  // pixel font.
  const int width = 2 * (kLongestSheetLines * fontMetrics().height() + kGap) + kMargin;
  return {width, heightForWidth(width)};
}

QSize SheetMapWidget::minimumSizeHint() const { return {200, heightForWidth(200)}; }

std::vector<QRectF> SheetMapWidget::sheetRects() const {
  const Layout layout = layoutFor(width());
  std::vector<QRectF> rects;
  for (std::size_t i = 0; i < plan_.plan.patterns.size(); ++i) {
    const SheetSize& sheet =
        plan_.job.sheets.at(static_cast<std::size_t>(plan_.plan.patterns[i].sheet));
    const int column = static_cast<int>(i) % layout.columns;
    const int row = static_cast<int>(i) / layout.columns;
    rects.emplace_back(kMargin + column * layout.cellWidth,
                       row * layout.cellHeight + captionHeight(), sheet.length * layout.scale,
                       sheet.width * layout.scale);
  }
  return rects;
}

void SheetMapWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, true);
  QFont bold = font();
  bold.setBold(true);
  QFont labels = font();
  labels.setPointSizeF(kLabelPoints);
  const std::vector<QRectF> rects = sheetRects();
  // Must come from the same width as the rectangles, or the parts would not fit their sheets.
  const double scale = layoutFor(width()).scale;
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const SheetPattern& pattern = plan_.plan.patterns[i];
    const SheetSize& sheet = plan_.job.sheets.at(static_cast<std::size_t>(pattern.sheet));
    const QRectF& rect = rects[i];
    painter.setFont(bold);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(
        QRectF(rect.left(), rect.top() - captionHeight(), rect.width(), captionHeight()),
        Qt::AlignLeft | Qt::AlignVCenter,
        Text("№" + IntegerText(static_cast<std::int64_t>(i) + 1) + "   " +
             SheetMillimetres(sheet.length, sheet.width) + "   × " + IntegerText(pattern.repeat)));
    painter.setFont(labels);
    // A pattern without an entry in cuts is painted with empty ones. The conditional makes a
    // temporary, which the reference keeps alive until the iteration ends.
    const PatternCuts& cuts = i < plan_.cuts.size() ? plan_.cuts[i] : PatternCuts{};
    PaintSheetPattern(painter, rect.topLeft(), scale, plan_.job, pattern, cuts);
  }
}
