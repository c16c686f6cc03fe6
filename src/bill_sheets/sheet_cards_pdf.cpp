/*
 * Draws cutting cards into a PDF: a card for each pattern of each group, then the group's summary.
 * WriteSheetCardsPdf gives WritePdfWhole a callback to PaintCards, which runs one SheetCardPainter
 * over all the plans. The painter's methods share y_, the height reached in the left column of the
 * current page, and pages_, the number of pages begun. Order matters: Header starts a page and
 * must come before anything drawn on it, and a card's left column must be finished before its cut
 * table, which may turn to a new page.
 */
#include "bill_sheets/sheet_cards_pdf.h"

#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <map>

#include "bill_sheets/sheet_cut_texts.h"
#include "bill_sheets/sheet_group_summary.h"
#include "bill_sheets/sheet_map_painter.h"
#include "bill_sheets/sheet_sizes.h"
#include "foundation/decimal_text.h"
#include "plans_common/card_pages_pdf.h"
#include "qt_common/qt_text.h"
#include "qt_common/whole_pdf_file.h"

namespace {

constexpr double kLeftShare = 0.63;  // of the page's width, for the drawing and the parts
const QString kFontFamily = QStringLiteral("DejaVu Sans");

QFont Font(double points, bool bold = false) {
  QFont font(kFontFamily);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

// The offcut limit is named when either of its sides is set; with both at zero the line ends after
// the rotation.
std::string SettingsLine(const SheetSettings& settings, bool mayRotate) {
  std::string text = "Ширина реза: " + MillimetreText(settings.kerf) +
                     " мм   Обрезка кромки: " + MillimetreText(settings.trim) +
                     " мм   Стадий резки: " + IntegerText(settings.stages) +
                     "   Поворот деталей: " + (mayRotate ? "можно" : "нельзя");
  if (settings.keepLength > 0 || settings.keepWidth > 0) {
    text +=
        "   Деловой остаток от: " + OffcutSizeText(settings.keepLength, settings.keepWidth) + " мм";
  }
  return text;
}

// Every purchase adds a closing ";" and the last one is taken off again, so two sizes read "… шт;
// … шт". Without purchases nothing is removed, or the heading would lose its colon.
std::string BuyLine(const SheetGroupPlan& plan) {
  std::string text = "Взять листов:";
  for (const SheetPurchase& purchase : plan.purchases) {
    text += " " + SheetMillimetres(purchase.length, purchase.width) + " × " +
            IntegerText(purchase.sheets) + " шт;";
  }
  if (!plan.purchases.empty()) text.pop_back();
  return text;
}

// One part that may turn is enough for the header to say "можно"; a job without parts gives
// "нельзя".
bool AnyRotatable(const SheetJob& job) {
  return std::any_of(job.parts.begin(), job.parts.end(),
                     [](const SheetPart& part) { return part.mayRotate; });
}

// Lays the cards out on the writer's pages: per pattern, the drawing and what is on the sheet
// on the left, the cuts in saw order on the right.
class SheetCardPainter : CardPages {
 public:
  SheetCardPainter(QPdfWriter& writer, QPainter& painter) : CardPages(writer, painter) {}

  // The summary goes after the cards so that it can use the room left on the last card's page.
  void Group(const SheetGroupPlan& plan, const QString& date) {
    const int count = static_cast<int>(plan.plan.patterns.size());
    for (int i = 0; i < count; ++i) Card(plan, i, date);
    Summary(plan, date);
  }

  bool AnyPage() const { return pages_ > 0; }

 private:
  int LeftWidth() const { return static_cast<int>(width_ * kLeftShare); }

  void NewPage() {
    // A QPdfWriter has its first page open when painting starts, so newPage() is called from the
    // second page on; calling it for the first would leave a blank sheet in front.
    if (pages_++ > 0) writer_.newPage();
    y_ = 0;
  }

  // One line at the left, cut short with "…" when too long; returns its height.
  int Line(int x, int y, int width, const std::string& text, const QFont& font,
           Qt::Alignment align = Qt::AlignLeft) {
    painter_.setFont(font);
    // Metrics are taken for the writer, because a size in points becomes a different number of
    // units at each device's resolution. The height is returned and y_ is left alone, so callers
    // can put two texts side by side.
    const QFontMetrics metrics(font, &writer_);
    painter_.drawText(QRect(x, y, width, metrics.height()), align | Qt::AlignVCenter,
                      metrics.elidedText(Text(text), Qt::ElideRight, width));
    return metrics.height();
  }

  // Wrapped text; returns its height.
  int Paragraph(int x, int y, int width, const std::string& text, const QFont& font) {
    // The font is set before measuring, since boundingRect wraps with the painter's current font.
    // The height returned is that of the wrapped text and not of the room offered.
    painter_.setFont(font);
    const QRect room(x, y, width, height_);
    const QRect used = painter_.boundingRect(room, Qt::TextWordWrap, Text(text));
    painter_.drawText(room, Qt::TextWordWrap, Text(text));
    return used.height();
  }

  // Leaves y_ 3 mm under the rule, which is where both columns of the page begin. Continuation and
  // summary pages go through here too, so they carry the same title, purchase and settings lines.
  void Header(const SheetGroupPlan& plan, const std::string& what, const QString& date) {
    NewPage();
    y_ += Line(0, y_, width_, what + " — " + date.toStdString(), Font(10));
    y_ += Line(0, y_, width_, plan.title, Font(15, true));
    y_ += Line(0, y_, width_, BuyLine(plan), Font(12, true));
    y_ += Line(0, y_, width_, SettingsLine(plan.job.settings, AnyRotatable(plan.job)), Font(9));
    y_ += Mm(2);
    painter_.setPen(Qt::black);
    painter_.drawLine(0, y_, width_, y_);
    y_ += Mm(3);
  }

  void Card(const SheetGroupPlan& plan, int index, const QString& date) {
    const SheetPattern& pattern = plan.plan.patterns[static_cast<std::size_t>(index)];
    const SheetSize& sheet = plan.job.sheets.at(static_cast<std::size_t>(pattern.sheet));
    const std::size_t at = static_cast<std::size_t>(index);
    // Where there are no cuts for the pattern, an empty PatternCuts stands in: the sheet is still
    // drawn and the table says that no cuts were found. The conditional yields a temporary, which
    // the const reference keeps alive to the end of the method.
    const PatternCuts& cuts = at < plan.cuts.size() ? plan.cuts[at] : PatternCuts{};
    const std::string cardName = "Карта раскроя листа №" + IntegerText(index + 1) + " из " +
                                 IntegerText(static_cast<std::int64_t>(plan.plan.patterns.size()));
    Header(plan, cardName, date);
    // Kept before the left column moves y_ on, so that the cut table starts level with the sheet's
    // title.
    const int top = y_;
    const int left = LeftWidth();

    // The title gives up 35 mm on its right to the repeat count. Both are drawn at the same y_,
    // which then moves by the taller of the two.
    const int repeatWidth = Mm(35);
    const int titleHeight =
        Line(0, y_, left - repeatWidth, "Лист " + SheetMillimetres(sheet.length, sheet.width),
             Font(13, true));
    const int repeatHeight =
        Line(left - repeatWidth, y_, repeatWidth, "× " + IntegerText(pattern.repeat),
             Font(22, true), Qt::AlignRight);
    y_ += std::max(titleHeight, repeatHeight) + Mm(1);

    // The drawing, with the sheet's sides written along it.
    const int dimension = QFontMetrics(Font(9), &writer_).height();
    // The numbers of the edge cuts stand half out of the sheet: room for them around it.
    const QSizeF room(left - dimension - Mm(4),
                      std::min<double>(height_ - y_ - Mm(45), left * 0.6));
    // SheetScale takes a plan, so the pattern is wrapped in one of its own; the group's other
    // patterns stay out of the scale.
    SheetPlan one;
    one.patterns.push_back(pattern);
    const double scale = SheetScale(plan.job, one, room);
    const QPointF origin(dimension + Mm(4), y_ + Mm(2));
    painter_.setFont(Font(7));
    PaintSheetPattern(painter_, origin, scale, plan.job, pattern, cuts);
    // The scale is in device units per tenth of a millimetre: at 0.1 a 6 m sheet, 60000 tenths
    // long, is drawn 6000 units long.
    const int drawnLength = static_cast<int>(sheet.length * scale);
    const int drawnWidth = static_cast<int>(sheet.width * scale);
    painter_.save();
    painter_.setPen(Qt::black);
    // After the turn by −90° the text's x runs up the page and its y runs to the right. Starting
    // at minus half the drawn width centres the label on the sheet's side, inside the strip left
    // of the drawing. Without restore() everything after it would be drawn sideways.
    painter_.translate(0, origin.y() + drawnWidth / 2.0);
    painter_.rotate(-90);
    Line(-drawnWidth / 2, 0, drawnWidth, MillimetreText(sheet.width) + " мм", Font(9),
         Qt::AlignHCenter);
    painter_.restore();
    y_ = static_cast<int>(origin.y()) + drawnWidth + Mm(2.5);
    y_ += Line(static_cast<int>(origin.x()), y_, drawnLength, MillimetreText(sheet.length) + " мм",
               Font(9), Qt::AlignHCenter);
    y_ += Mm(2);
    painter_.setPen(Qt::black);
    y_ += Paragraph(0, y_, left, OnSheetText(plan.job, pattern, cuts), Font(9));
    y_ += Mm(2);

    CutTable(plan, cardName, date, cuts, top);
  }

  // The cuts in saw order at the right, continued on further pages when they do not fit.
  void CutTable(const SheetGroupPlan& plan, const std::string& cardName, const QString& date,
                const PatternCuts& cuts, int top) {
    const int x = LeftWidth() + Mm(6);
    const int width = width_ - x;
    // The table keeps its own y because it runs beside the left column; y_ stays at that column's
    // bottom for the summary.
    int y = top;
    y += Line(x, y, width, "Резы по порядку", Font(11, true));
    if (cuts.cuts.empty()) {
      Line(x, y, width, "Резы не найдены", Font(9));
      return;
    }
    const QFont font = Font(8);
    const int rowHeight = QFontMetrics(font, &writer_).height();
    // The fifth column starts 7 + 15 + 14 + 17 = 53 mm from x and takes the remaining width. Each
    // cell is drawn 1 mm narrower than its column, so neighbouring texts don't touch.
    const std::vector<int> columns = {Mm(7), Mm(15), Mm(14), Mm(17)};  // then the rest
    const auto row = [&](const std::vector<std::string>& cells, const QFont& cellFont) {
      int at = x;
      for (std::size_t c = 0; c < cells.size(); ++c) {
        const int cellWidth = c < columns.size() ? columns[c] : width - (at - x);
        Line(at, y, cellWidth - Mm(1), cells[c], cellFont);
        at += cellWidth;
      }
      y += rowHeight;
    };
    const std::vector<std::string> heading = CutTableHeading();
    row(heading, Font(8, true));
    for (const GuillotineCut& cut : cuts.cuts) {
      // Tested before drawing, so no row crosses the bottom edge. Header resets y_, and the table
      // goes on from there in the same right-hand column, leaving the left one free for the
      // summary.
      if (y + rowHeight > height_) {
        Header(plan, cardName + " (продолжение)", date);
        y = y_;
        row(heading, Font(8, true));
      }
      row(CutTableRow(cut, plan.job.settings), font);
    }
  }

  void Summary(const SheetGroupPlan& plan, const QString& date) {
    const std::vector<std::string> lines = SheetGroupSummary(plan);
    const QFont font = Font(9);
    const int lineHeight = QFontMetrics(font, &writer_).height();
    const int left = LeftWidth();
    // Room is counted as one line for the heading and one for each summary line: 7 lines need 8
    // heights. With no page begun yet, as when the first group has no patterns, a header page is
    // started in any case.
    if (pages_ == 0 || y_ + lineHeight * static_cast<int>(lines.size() + 1) > height_) {
      Header(plan, "Итог раскроя листа", date);
    }
    y_ += Line(0, y_, left, "Итог по группе", Font(10, true));
    for (const std::string& line : lines) y_ += Paragraph(0, y_, left, line, font);
  }

  // Pages begun so far, over all groups; zero marks that the writer's first page is still unused.
  int pages_ = 0;
};

bool PaintCards(const std::vector<SheetGroupPlan>& plans, QPdfWriter& writer) {
  return PaintCardPages(writer, [&](QPainter& painter, const QString& date) {
    SheetCardPainter cards(writer, painter);
    for (const SheetGroupPlan& plan : plans) cards.Group(plan, date);
    // Every group begins a page at the latest in its summary, so this holds only for an empty list
    // of plans. The message then goes on the page the writer already has open.
    if (!cards.AnyPage()) {
      painter.setFont(Font(12));
      painter.drawText(0, 100, QStringLiteral("Нет групп для раскроя листа"));
    }
  });
}

}  // namespace

Status WriteSheetCardsPdf(const std::vector<SheetGroupPlan>& plans, const std::string& path) {
  return WritePdfWhole(path, QStringLiteral("Карты раскроя листа"),
                       [&plans](QPdfWriter& writer) { return PaintCards(plans, writer); });
}

Status WriteSheetCardsPdfAnywhere(const std::vector<SheetGroupPlan>& plans,
                                  const std::string& path) {
  return WithGuiApplication([&] { return WriteSheetCardsPdf(plans, path); });
}
