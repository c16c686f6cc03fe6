/*
 * Draws the cutting cards as PDF pages. PaintCards runs one CardPainter over all the groups, and
 * its Card method lays out header, patterns and summary in turn. They share the vertical position
 * y_: each piece of drawing starts there and moves it down, so the order of calls is the layout.
 * Only the pagination checks in Card and Summary start a new page, apart from the break between
 * cards.
 */
#include "bill_cutting/cut_cards_pdf.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>

#include "bill_cutting/cut_map_painter.h"
#include "bill_cutting/group_plans_table.h"
#include "cutting_plan/plan_table.h"
#include "foundation/decimal_text.h"
#include "plans_common/card_pages_pdf.h"
#include "qt_common/qt_text.h"
#include "qt_common/whole_pdf_file.h"

namespace {

std::string Millimetres(Tenths length) { return MillimetreText(length) + " мм"; }

std::string SettingsLine(const CutSettings& settings) {
  return "Ширина реза: " + Millimetres(settings.kerf) +
         "   Торцовка: " + Millimetres(settings.trim) +
         "   Деловой остаток от: " + Millimetres(settings.minOffcut);
}

std::string StockLine(const GroupPlan& plan) {
  std::string text = "Взять заготовок:";
  for (const StockPurchase& purchase : plan.purchases) {
    text += " " + Millimetres(purchase.stock) + " × " + IntegerText(purchase.bars) + " шт;";
  }
  // Drops the semicolon after the last purchase. The character removed is ASCII, so one byte is
  // enough even in this UTF-8 text.
  text.pop_back();
  return text;
}

std::string PatternWords(const PlanPattern& pattern, const CutSettings& settings) {
  std::string text = "Детали, мм: " + PiecesText(pattern);
  if (pattern.offcut > 0) {
    text += "; остаток " + Millimetres(pattern.offcut) +
            (pattern.offcut >= settings.minOffcut ? " (деловой)" : " (отход)");
  }
  std::string labels;
  for (const PlanPiece& piece : pattern.pieces) {
    for (const std::string& label : piece.labels) labels += (labels.empty() ? "" : ", ") + label;
  }
  if (!labels.empty()) text += ";  " + labels;
  return text;
}

// Lays the cards out on the writer's pages, top to bottom.
class CardPainter : CardPages {
 public:
  CardPainter(QPdfWriter& writer, QPainter& painter) : CardPages(writer, painter) {}

  void Card(const GroupPlan& plan, const QString& date, bool first) {
    // The writer already stands on an empty first page, so a break before the first card would
    // leave that page blank.
    if (!first) NewPage();
    Header(plan, date, false);
    // Taken over the whole plan, so that bars on continuation pages keep the same scale as those
    // on the first.
    const Tenths longest = LongestStock(plan.plan);
    int number = 0;
    for (const PlanPattern& pattern : plan.plan.patterns) {
      // Checked before anything is drawn, so a pattern is never split between its heading, bar and
      // words. The header is repeated because a loose page must still tell which group it belongs
      // to.
      if (y_ + PatternHeight() > height_) {
        NewPage();
        Header(plan, date, true);
      }
      Pattern(pattern, ++number, longest, plan.job.settings);
    }
    Summary(plan);
  }

 private:
  // The room one pattern needs. The bar, its gaps and the space below take about 1 + 14 + 1 + 4 =
  // 20 mm, leaving 14 mm for the two text lines. Enlarging anything in Pattern means raising this
  // too.
  int PatternHeight() const { return Mm(34); }

  void NewPage() {
    writer_.newPage();
    y_ = 0;
  }

  void Line(const std::string& text, double points, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    painter_.setFont(font);
    // Measured for the writer, because its resolution differs from the screen's and y_ counts in
    // its units.
    const QFontMetrics metrics(font, &writer_);
    const int lineHeight = metrics.height();
    painter_.drawText(QRect(0, y_, width_, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      metrics.elidedText(Text(text), Qt::ElideRight, width_));
    y_ += lineHeight;
  }

  void Header(const GroupPlan& plan, const QString& date, bool continued) {
    Line("Карта раскроя" + std::string(continued ? " (продолжение)" : "") + " — " +
             date.toStdString(),
         10, false);
    Line(plan.title, 15, true);
    Line(StockLine(plan), 13, true);
    Line(SettingsLine(plan.job.settings), 10, false);
    y_ += Mm(3);
    painter_.drawLine(0, y_, width_, y_);
    y_ += Mm(3);
  }

  void Pattern(const PlanPattern& pattern, int number, Tenths longest,
               const CutSettings& settings) {
    Line("№" + IntegerText(number) + "   Заготовка " + Millimetres(pattern.stock), 12, true);
    // This strip on the right is kept free for the large repeat count, so even the longest bar
    // stops 40 mm short of the edge.
    const int repeatWidth = Mm(40);
    const QRect bar(0, y_ + Mm(1), width_ - repeatWidth, Mm(14));
    QFont label(QStringLiteral("DejaVu Sans"));
    label.setPointSizeF(10);
    label.setBold(true);
    // Set before PaintPattern, which measures and draws the piece labels in the painter's current
    // font.
    painter_.setFont(label);
    PaintPattern(painter_, bar, pattern, longest, settings);
    QFont big(QStringLiteral("DejaVu Sans"));
    big.setPointSizeF(24);
    big.setBold(true);
    painter_.setFont(big);
    painter_.drawText(QRect(bar.right() + Mm(4), bar.top(), repeatWidth - Mm(4), bar.height()),
                      Qt::AlignLeft | Qt::AlignVCenter, Text("× " + IntegerText(pattern.repeat)));
    y_ = bar.bottom() + Mm(1);
    Line(PatternWords(pattern, settings), 10, false);
    y_ += Mm(4);
  }

  void Summary(const GroupPlan& plan) {
    const std::vector<std::string> lines = GroupSummary(plan);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(9);
    // Uses the same font and size as the Line calls below; if they differed, the estimate would no
    // longer match the space used. The summary moves to a new page as a block, without a header.
    const int needed = QFontMetrics(font, &writer_).height() * static_cast<int>(lines.size());
    if (y_ + needed > height_) NewPage();
    for (const std::string& line : lines) Line(line, 9, false);
  }
};

bool PaintCards(const std::vector<GroupPlan>& plans, QPdfWriter& writer) {
  return PaintCardPages(writer, [&](QPainter& painter, const QString& date) {
    CardPainter cards(writer, painter);
    for (std::size_t i = 0; i < plans.size(); ++i) cards.Card(plans[i], date, i == 0);
    // Leaves a readable page when there is nothing to cut.
    if (plans.empty()) painter.drawText(0, 100, QStringLiteral("Нет групп для раскроя"));
  });
}

}  // namespace

Status WriteCutCardsPdf(const std::vector<GroupPlan>& plans, const std::string& path) {
  return WritePdfWhole(path, QStringLiteral("Карты раскроя"),
                       [&plans](QPdfWriter& writer) { return PaintCards(plans, writer); });
}

Status WriteCutCardsPdfAnywhere(const std::vector<GroupPlan>& plans, const std::string& path) {
  return WithGuiApplication([&] { return WriteCutCardsPdf(plans, path); });
}
