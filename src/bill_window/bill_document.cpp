#include "bill_window/bill_document.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTextDocument>

#include "bill_of_materials/sheet.h"

namespace {

QString Cell(const SheetCell& cell, const char* tag) {
  const QString align = cell.IsNumber() ? QStringLiteral(" align=\"right\"") : QString();
  return QStringLiteral("<%1%2>%3</%1>")
      .arg(QLatin1String(tag), align, QString::fromStdString(cell.text).toHtmlEscaped());
}

}  // namespace

QString BillDocumentHtml(const BillOfMaterials& bill, const QDate& date) {
  QString html = QStringLiteral(
      "<html><head><meta charset=\"utf-8\"></head><body>"
      "<h2>Спецификация</h2><p>%1</p>"
      "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">")
                     .arg(date.toString(QStringLiteral("dd.MM.yyyy")));
  for (const SheetRow& row : BillSheet(bill)) {
    if (row.kind == SheetRowKind::Blank) continue;
    const char* tag = row.kind == SheetRowKind::Header ? "th" : "td";
    html += row.kind == SheetRowKind::Total ? QStringLiteral("<tr style=\"font-weight:bold\">")
                                            : QStringLiteral("<tr>");
    for (const SheetCell& cell : row.cells) html += Cell(cell, tag);
    html += QStringLiteral("</tr>");
  }
  return html + QStringLiteral("</table></body></html>");
}

void PrintBill(const BillOfMaterials& bill, const QDate& date, QPrinter* printer) {
  // A wide table: landscape, with the document laid out on the printer's page.
  printer->setPageOrientation(QPageLayout::Landscape);
  QTextDocument document;
  document.setDefaultFont(QFont(QStringLiteral("Tahoma"), 7));
  document.setHtml(BillDocumentHtml(bill, date));
  document.print(printer);
}

QString WriteBillPdf(const BillOfMaterials& bill, const QDate& date, const QString& path) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setDocName(QStringLiteral("Спецификация"));
  PrintBill(bill, date, &printer);
  if (!QFileInfo(path).isFile() || QFileInfo(path).size() == 0) {
    return QStringLiteral("не удалось записать %1").arg(path);
  }
  return {};
}
