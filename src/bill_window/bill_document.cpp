#include "bill_window/bill_document.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>
#include <iterator>

#include "bill_of_materials/sheet.h"
#include "foundation/decimal_text.h"
#include "qt_common/whole_pdf_file.h"

namespace {

QString Html(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }

// A cell whose words never break inside: spaces within a figure or a name part are no-break.
QString Cell(const QString& text, bool unbroken, bool right = false, const char* tag = "td",
             int widthPercent = 0) {
  QString escaped = text.toHtmlEscaped();
  if (unbroken) escaped.replace(QLatin1Char(' '), QChar(0x00A0));
  QString attributes = right ? QStringLiteral(" align=\"right\"") : QString();
  if (widthPercent > 0) attributes += QStringLiteral(" width=\"%1%\"").arg(widthPercent);
  if (unbroken) attributes += QStringLiteral(" style=\"white-space:nowrap\"");
  return QStringLiteral("<%1%2>%3</%1>").arg(QLatin1String(tag), attributes, escaped);
}

// The buyer's columns: what is bought, how much, and for how much.
const SheetColumn kBuyerColumns[] = {kColumnNumber, kColumnName,  kColumnLength, kColumnCount,
                                     kColumnMass,   kColumnPrice, kColumnCost};
// Shares of the page's width, so that the name gets the room and no word is cut. They add up
// to the whole width: the table then spans it, and the totals under it end where it ends.
const int kBuyerWidths[] = {4, 34, 9, 8, 13, 16, 16};
constexpr int kNoteWidth = 14;

// Short enough for a narrow column: a header word is never cut either.
QString PrintedCaption(SheetColumn column, const std::string& caption) {
  // Two lines of its own making: the word is never split, the unit never stands alone.
  if (column == kColumnCount) return QStringLiteral("Кол\u2011во,\u2028шт");
  return QString::fromStdString(caption);
}

// Kept on one line: figures and "L = 2,5 м".
bool Unbroken(SheetColumn column) { return IsNumberColumn(column) || column == kColumnLength; }

// A short last part of a name stays with the word before it: "Сталь Ст 3" never ends a line
// with "Ст" and starts the next with "3".
QString KeptTogether(QString text) {
  static const QRegularExpression shortPart(QStringLiteral(" (?=\\S{1,3}(,|$))"));
  return text.replace(shortPart, QString(QChar(0x00A0)));
}

QString TotalLine(const QString& caption, const QString& value) {
  return QStringLiteral(
             "<tr><td align=\"right\" width=\"84%\">%1</td><td align=\"right\" "
             "width=\"16%\" style=\"white-space:nowrap\"><b>%2</b></td></tr>")
      .arg(caption.toHtmlEscaped(), value.toHtmlEscaped());
}

}  // namespace

QString BillDocumentHtml(const BillOfMaterials& bill, const QDate& date) {
  QString html = QStringLiteral(
                     "<html><head><meta charset=\"utf-8\"></head><body>"
                     "<h2>Спецификация от %1</h2>")
                     .arg(date.toString(QStringLiteral("dd.MM.yyyy")));
  if (!bill.Supplier().empty())
    html += QStringLiteral("<p>Поставщик: %1</p>").arg(Html(bill.Supplier()));
  if (!bill.Customer().empty())
    html += QStringLiteral("<p>Покупатель: %1</p>").arg(Html(bill.Customer()));
  html += QStringLiteral("<p>%1, НДС %2 %</p>")
              .arg(Html(PricesCaption(bill.Vat())), QString::number(bill.Vat().percent));

  // A failing row says why in a column of its own; a list without such rows has none.
  bool anyNote = false;
  for (const BillItem& item : bill.Items())
    anyNote = anyNote || !item.result.Ok() || !item.result.notice.empty();
  const auto captions = SheetColumnCaptions(bill.Vat());
  html +=
      QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><tr>");
  for (std::size_t k = 0; k < std::size(kBuyerColumns); ++k) {
    html += Cell(PrintedCaption(kBuyerColumns[k], captions[kBuyerColumns[k]]), false, false, "th",
                 kBuyerWidths[k] - (anyNote && k == 1 ? kNoteWidth : 0));
  }
  if (anyNote) html += Cell(QStringLiteral("Примечание"), false, false, "th", kNoteWidth);
  html += QStringLiteral("</tr>");
  EmitBillSheet(bill, [&](const SheetRow& row) {
    if (row.kind != SheetRowKind::Item) return;
    html += QStringLiteral("<tr>");
    for (SheetColumn column : kBuyerColumns) {
      html += Cell(KeptTogether(QString::fromStdString(row.cells[column].text)), Unbroken(column),
                   IsNumberColumn(column));
    }
    if (anyNote) html += Cell(QString::fromStdString(row.cells[kColumnError].text), false);
    html += QStringLiteral("</tr>");
  });
  html += QStringLiteral("</table>");

  const BillTotals totals = bill.Totals();
  // As wide as the table above, the figures under its cost column: a floated table would
  // stand out past the margin.
  html += QStringLiteral("<table width=\"100%\" cellpadding=\"3\" cellspacing=\"0\">");
  if (totals.overflow) {
    html += TotalLine(QStringLiteral("Итого"), QStringLiteral("сумма слишком велика"));
  } else {
    html += TotalLine(QStringLiteral("Масса, кг:"), QString::fromStdString(MassText(totals.grams)));
    if (const auto vat = ComputeVat(totals.costKopecks, bill.Vat())) {
      html += TotalLine(QStringLiteral("Итого, руб:"),
                        QString::fromStdString(GroupedMoneyText(vat->sum)));
      html += TotalLine(QString::fromStdString(VatCaption(bill.Vat())) + QStringLiteral(", руб:"),
                        QString::fromStdString(GroupedMoneyText(vat->vat)));
      html += TotalLine(QStringLiteral("Всего к оплате, руб:"),
                        QString::fromStdString(GroupedMoneyText(vat->payable)));
    }
    if (totals.unpricedRows > 0)
      html += TotalLine(QStringLiteral("Строк без цены (в сумму не вошли):"),
                        QString::number(totals.unpricedRows));
  }
  if (totals.errorRows > 0)
    html += TotalLine(QStringLiteral("Строк с ошибкой (в итоги не вошли):"),
                      QString::number(totals.errorRows));
  return html + QStringLiteral("</table></body></html>");
}

void PrintBill(const BillOfMaterials& bill, const QDate& date, QPagedPaintDevice* device) {
  // The buyer's columns fit a portrait page; the document is laid out on the device's page.
  device->setPageOrientation(QPageLayout::Portrait);
  QTextDocument document;
  document.setDefaultFont(QFont(QStringLiteral("Tahoma"), 8));
  document.setHtml(BillDocumentHtml(bill, date));
  document.print(device);
}

Status WriteBillPdf(const BillOfMaterials& bill, const QDate& date, const QString& path) {
  return WritePdfWhole(
      QFile::encodeName(path).toStdString(), QStringLiteral("Спецификация"),
      [&](QPdfWriter& writer) {
        // The document keeps margins of its own (2 cm) on a device that has none.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        PrintBill(bill, date, &writer);
        return true;
      });
}
