/*
 * Draws one cutting pattern as a scaled bar. PaintPattern walks along the stock with a running
 * position, through trim, pieces and cuts, and whatever remains becomes the offcut.
 */
#include "bill_cutting/cut_map_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "plans_common/map_colours.h"

namespace {

using namespace map_colours;

void Label(QPainter& painter, const QRectF& box, const QString& text) {
  const QFontMetricsF metrics(painter.font());
  // The 4 extra units keep the text off the box's sides.
  if (metrics.horizontalAdvance(text) + 4 > box.width() || metrics.height() > box.height()) return;
  painter.drawText(box, Qt::AlignCenter, text);
}

QString Millimetres(Tenths length) { return QString::fromStdString(MillimetreText(length)); }

}  // namespace

Tenths LongestStock(const CutPlan& plan) {
  Tenths longest = 1;
  for (const PlanPattern& pattern : plan.patterns) longest = std::max(longest, pattern.stock);
  return longest;
}

void PaintPattern(QPainter& painter, const QRectF& area, const PlanPattern& pattern,
                  Tenths scaleLength, const CutSettings& settings) {
  // One scale for all bars: with an area 1000 wide and scaleLength 120000, a stock of 60000 is
  // drawn 500 wide. The lower bound of 1 prevents division by zero.
  const double perTenth = area.width() / static_cast<double>(std::max<Tenths>(scaleLength, 1));
  const auto x = [&](Tenths at) { return area.left() + static_cast<double>(at) * perTenth; };
  const auto span = [&](Tenths from, Tenths to) {
    return QRectF(QPointF(x(from), area.top()), QPointF(x(to), area.bottom()));
  };
  const double hairline = std::max(1.0, area.height() / 40);
  painter.save();
  painter.setPen(Qt::NoPen);

  const Tenths end = pattern.stock;
  // The trim cannot run past the end of a bar shorter than it.
  Tenths at = std::min(settings.trim, end);
  if (at > 0) painter.fillRect(span(0, at), kTrim);

  // Counts across all the pieces, not within one entry, so neighbouring boxes alternate in colour
  // even where the length changes.
  int index = 0;
  for (const PlanPiece& piece : pattern.pieces) {
    for (std::int64_t i = 0; i < piece.count; ++i, ++index) {
      const QRectF box = span(at, at + piece.length);
      painter.fillRect(box, index % 2 == 0 ? kPiece : kPieceAlternate);
      painter.setPen(QPen(Qt::black, hairline / 2));
      painter.drawRect(box);
      Label(painter, box, Millimetres(piece.length));
      painter.setPen(Qt::NoPen);
      at += piece.length;
      if (at >= end) break;
      // A saw cut follows every piece that does not end at the bar's end; at least a line wide.
      const Tenths cutEnd = std::min(at + settings.kerf, end);
      QRectF cut = span(at, cutEnd);
      // At 1000 units for 120000, a kerf of 30 is 0.25 wide, so the rectangle is widened. The
      // position still advances by the true kerf, and the following pieces do not drift.
      if (cut.width() < hairline) cut.setWidth(hairline);
      painter.fillRect(cut, kKerf);
      at = cutEnd;
    }
  }

  if (pattern.offcut > 0 && at < end) {
    const QRectF rest = span(at, end);
    const bool kept = pattern.offcut >= settings.minOffcut;
    if (kept) {
      painter.fillRect(rest, kKept);
    } else {
      painter.fillRect(rest, Qt::white);
      // The diagonal pattern leaves its gaps unpainted, hence the white fill first.
      painter.fillRect(rest, QBrush(kWaste, Qt::BDiagPattern));
    }
    painter.setPen(Qt::black);
    Label(painter, rest,
          (kept ? QStringLiteral("остаток ") : QStringLiteral("отход ")) +
              Millimetres(pattern.offcut));
  }

  // Drawn last so that the fills do not cover the bar's outline.
  painter.setPen(QPen(Qt::black, hairline));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(span(0, end));
  painter.restore();
}
