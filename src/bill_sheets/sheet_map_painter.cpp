/*
 * Draws a sheet pattern in layers, later ones covering earlier ones: white and hatching over the
 * whole sheet, the trim line, kept offcuts, parts, cut lines, cut numbers, and last the outline.
 * SheetScale gives one scale for a whole plan, and PaintSheetPattern turns tenths of a millimetre
 * into painter units with it, measured from the given origin. Labels go through a fallback: all
 * lines upright, all lines turned, then the first line alone by the same two tries. Painter state
 * is saved at the start and restored at the end, so the caller's pen, brush, font and clip
 * survive.
 */
#include "bill_sheets/sheet_map_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "bill_sheets/sheet_sizes.h"
#include "plans_common/map_colours.h"
#include "qt_common/qt_text.h"

namespace {

using namespace map_colours;

// Draws the lines centred in the box, turned a quarter when they only fit that way; false
// when they fit neither way.
bool FitLines(QPainter& painter, const QRectF& box, const QStringList& lines) {
  const QFontMetricsF metrics(painter.font());
  qreal wide = 0;
  for (const QString& line : lines) wide = std::max(wide, metrics.horizontalAdvance(line));
  const qreal tall = metrics.height() * lines.size();
  const QString text = lines.join(QLatin1Char('\n'));
  // The 4 extra units keep the text off the box's left and right edges.
  if (wide + 4 <= box.width() && tall <= box.height()) {
    painter.drawText(box, Qt::AlignCenter, text);
    return true;
  }
  // The same test with the sides swapped, since the turned text runs along the box's height.
  if (wide + 4 <= box.height() && tall <= box.width()) {
    painter.save();
    painter.translate(box.center());
    painter.rotate(-90);
    // After the move and the turn the origin is the box's centre, so the rectangle is centred on
    // zero with its sides swapped: a box 20 wide and 100 tall becomes one from (-50, -10), 100 by
    // 20.
    painter.drawText(QRectF(-box.height() / 2, -box.width() / 2, box.height(), box.width()),
                     Qt::AlignCenter, text);
    painter.restore();
    return true;
  }
  return false;
}

// The fullest of the labels that fits: every line, then the first alone.
void Label(QPainter& painter, const QRectF& box, const QStringList& lines) {
  if (FitLines(painter, box, lines)) return;
  if (lines.size() > 1) FitLines(painter, box, {lines.front()});
}

QString Size(Tenths length, Tenths width) {
  return Text(MillimetreText(length) + "×" + MillimetreText(width));
}

}  // namespace

double SheetScale(const SheetJob& job, const SheetPlan& plan, const QSizeF& room) {
  double scale = 0;
  for (const SheetPattern& pattern : plan.patterns) {
    const SheetSize& sheet = job.sheets.at(static_cast<std::size_t>(pattern.sheet));
    const double fit = std::min(room.width() / static_cast<double>(sheet.length),
                                room.height() / static_cast<double>(sheet.width));
    scale = scale == 0 ? fit : std::min(scale, fit);
  }
  return scale > 0 ? scale : 1;
}

void PaintSheetPattern(QPainter& painter, const QPointF& origin, double perTenth,
                       const SheetJob& job, const SheetPattern& pattern, const PatternCuts& cuts) {
  const SheetSize& sheet = job.sheets.at(static_cast<std::size_t>(pattern.sheet));
  const auto box = [&](Tenths x, Tenths y, Tenths length, Tenths width) {
    return QRectF(origin.x() + static_cast<double>(x) * perTenth,
                  origin.y() + static_cast<double>(y) * perTenth,
                  static_cast<double>(length) * perTenth, static_cast<double>(width) * perTenth);
  };
  const QRectF whole = box(0, 0, sheet.length, sheet.width);
  // Line thickness follows the map's shorter side but never drops below 1: a side of 300 gives
  // 0.75, raised to 1, while 800 gives 2.
  const double hairline = std::max(1.0, std::min(whole.width(), whole.height()) / 400);
  painter.save();
  // Nothing off the sheet and its outline: a wide kerf's line at an edge would run over what
  // lies beside the map.
  painter.setClipRect(whole.adjusted(-hairline, -hairline, hairline, hairline), Qt::IntersectClip);

  // Whatever no part and no kept offcut covers is waste.
  painter.fillRect(whole, Qt::white);
  // A pattern brush paints just its lines, so the white fill beneath is what shows between them.
  painter.fillRect(whole, QBrush(kWaste, Qt::BDiagPattern));
  const Tenths trim = job.settings.trim;
  if (trim > 0) {
    painter.setPen(QPen(kTrim, hairline, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box(trim, trim, sheet.length - 2 * trim, sheet.width - 2 * trim));
  }

  painter.setPen(Qt::black);
  for (const WastePiece& piece : cuts.waste) {
    // Pieces not kept need no drawing: the hatching already lies there.
    if (!piece.kept) continue;
    const QRectF rest = box(piece.x, piece.y, piece.length, piece.width);
    painter.fillRect(rest, kKept);
    Label(painter, rest,
          {QStringLiteral("остаток"), Text(OffcutSizeText(piece.length, piece.width))});
  }

  for (std::size_t i = 0; i < pattern.parts.size(); ++i) {
    const PlacedPart& placed = pattern.parts[i];
    const SheetPart& part = job.parts.at(static_cast<std::size_t>(placed.part));
    const QRectF piece = box(placed.x, placed.y, placed.length, placed.width);
    // Neighbours in the list get different shades, which helps to tell equal parts apart.
    painter.fillRect(piece, i % 2 == 0 ? kPiece : kPieceAlternate);
    painter.setPen(QPen(Qt::black, hairline));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(piece);
    // The label gives the size from the job's part list, while the rectangle uses the placed
    // sides.
    QStringList lines{Size(part.length, part.width)};
    if (!part.label.empty()) lines << Text(part.label);
    Label(painter, piece, lines);
  }

  // The cuts over everything, each line through the middle of its kerf, numbered at its middle.
  const double kerf = std::max(hairline * 1.5, static_cast<double>(job.settings.kerf) * perTenth);
  QFont numberFont = painter.font();
  numberFont.setBold(true);
  const QFontMetricsF numberMetrics(numberFont);
  for (const GuillotineCut& cut : cuts.cuts) {
    // A cut's position is the near edge of its kerf, so half the kerf is added: position 1000 with
    // a kerf of 35 gives 1017.5. Dividing by 2.0 keeps that half.
    const double middle = static_cast<double>(cut.position) + job.settings.kerf / 2.0;
    QPointF from;
    QPointF to;
    if (cut.alongLength) {
      from = QPointF(origin.x() + cut.from * perTenth, origin.y() + middle * perTenth);
      to = QPointF(origin.x() + cut.to * perTenth, from.y());
    } else {
      from = QPointF(origin.x() + middle * perTenth, origin.y() + cut.from * perTenth);
      to = QPointF(from.x(), origin.y() + cut.to * perTenth);
    }
    // Flat caps end the line exactly at the cut's ends; square ones would lengthen it by half a
    // kerf each way.
    painter.setPen(QPen(kKerf, kerf, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(from, to);
  }
  // A second pass, so that no later cut line runs across a number already drawn.
  painter.setFont(numberFont);
  for (const GuillotineCut& cut : cuts.cuts) {
    const double middle = static_cast<double>(cut.position) + job.settings.kerf / 2.0;
    const double along = (cut.from + cut.to) / 2.0;
    const QPointF centre =
        cut.alongLength ? QPointF(origin.x() + along * perTenth, origin.y() + middle * perTenth)
                        : QPointF(origin.x() + middle * perTenth, origin.y() + along * perTenth);
    const QString number = QString::number(cut.number);
    const QSizeF size(numberMetrics.horizontalAdvance(number) + numberMetrics.height() * 0.4,
                      numberMetrics.height());
    const QRectF tag(centre - QPointF(size.width() / 2, size.height() / 2), size);
    painter.setPen(QPen(kKerf, hairline));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(tag, size.height() / 4, size.height() / 4);
    painter.setPen(kKerf);
    painter.drawText(tag, Qt::AlignCenter, number);
  }

  // The outline comes last because parts and cuts at the edge would otherwise cover it.
  painter.setPen(QPen(Qt::black, hairline * 1.5));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(whole);
  painter.restore();
}
