/*
 * Paints a cut plan as rows of equal height, one per pattern, with the bar between two fixed text
 * columns. The height asked of the layout and the rows painted both follow from RowHeight, so the
 * two change together. The plan is held by value and is not changed after construction.
 */
#include "cut_plan_window/cut_map_widget.h"

#include <QPainter>

#include "bill_cutting/cut_map_painter.h"
#include "foundation/decimal_text.h"

namespace {

// In pixels; the bar gets what is left, so a widget 760 wide draws bars of 760 - 90 - 70 = 600.
constexpr int kStockColumn = 90;
constexpr int kRepeatColumn = 70;

}  // namespace

CutMapWidget::CutMapWidget(CutPlan plan, CutSettings settings, QWidget* parent)
    : QWidget(parent), plan_(std::move(plan)), settings_(settings) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

int CutMapWidget::RowHeight() const { return fontMetrics().height() * 2 + 8; }

QSize CutMapWidget::sizeHint() const {
  return {kStockColumn + kRepeatColumn + 600,
          RowHeight() * static_cast<int>(plan_.patterns.size()) + 4};
}

QSize CutMapWidget::minimumSizeHint() const {
  // Only the bar can give way, down to 200 pixels; a smaller height would cut off the last
  // patterns.
  return {kStockColumn + kRepeatColumn + 200, sizeHint().height()};
}

void CutMapWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, false);
  const int rowHeight = RowHeight();
  const int barWidth = width() - kStockColumn - kRepeatColumn;
  // The longest stock of the whole plan goes to every row, so that bars of different stock lengths
  // share one scale.
  const Tenths longest = LongestStock(plan_);
  QFont bold = font();
  bold.setBold(true);
  for (std::size_t i = 0; i < plan_.patterns.size(); ++i) {
    const PlanPattern& pattern = plan_.patterns[i];
    const int top = static_cast<int>(i) * rowHeight + 2;
    const QRect stock(0, top, kStockColumn - 6, rowHeight - 6);
    painter.setFont(font());
    painter.drawText(stock, Qt::AlignRight | Qt::AlignVCenter,
                     QString::fromStdString(MillimetreText(pattern.stock) + " мм"));
    PaintPattern(painter, QRectF(kStockColumn, top, barWidth, rowHeight - 6), pattern, longest,
                 settings_);
    painter.setFont(bold);
    painter.drawText(QRect(kStockColumn + barWidth + 6, top, kRepeatColumn - 6, rowHeight - 6),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromStdString("× " + IntegerText(pattern.repeat)));
  }
}
