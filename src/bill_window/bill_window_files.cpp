// The bill window's files: the list kept between runs, and what the user opens, saves,
// exports and prints.
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "bill_of_materials/bill_file.h"
#include "bill_of_materials/csv_format.h"
#include "bill_of_materials/json_format.h"
#include "bill_of_materials/xlsx_format.h"
#include "bill_window/bill_document.h"
#include "bill_window/bill_table_model.h"
#include "bill_window/bill_window.h"
#include "foundation/atomic_file.h"
#include "qt_common/qt_text.h"
#include "qt_common/read_only_question.h"

namespace {

// Also the title of the warning boxes that openFile() and reportWritten() raise.
const QString kTitle = QStringLiteral("Спецификация");
const QString kOpenFilter =
    QStringLiteral("Спецификация (*.json *.csv);;JSON (*.json);;CSV (*.csv);;Все файлы (*)");
const QString kSaved = QStringLiteral("Сохранено в %1");
const QString kExported = QStringLiteral("Выгружено в %1");

// The writers take paths as bytes, so this uses Qt's own encoding for file names on the platform;
// plain toStdString() would give UTF-8 whatever the system expects.
std::string Native(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Whole, so a crash mid-write never leaves half a file in place of the old one.
Status WriteWhole(const QString& path, const std::string& bytes) {
  return WriteFileAtomically(Native(path), bytes);
}

// The file to write, chosen by the user; empty when they changed their mind.
QString ChooseTarget(QWidget* parent, const QString& caption, const QString& suggested,
                     const QString& filter) {
  // The dialog asks before an existing file is replaced, so the callers write without asking
  // again. The extra filter lets the user see and pick names with other extensions.
  return QFileDialog::getSaveFileName(parent, caption, suggested,
                                      filter + QStringLiteral(";;Все файлы (*)"));
}

// Moves a damaged saved list to a name of its own beside it: the time it was put aside, and a
// number after that when the name is taken, so that one damaged list never replaces another.
// The name it was given, or empty when it could not be moved.
QString PutAside(const QString& path) {
  const QString stem = path + QStringLiteral(".unreadable-") +
                       QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
  constexpr int kMostTries = 1000;
  for (int number = 1; number <= kMostTries; ++number) {
    const QString aside = number == 1 ? stem : stem + QStringLiteral("-%1").arg(number);
    // Never over another file: Qt's rename refuses a name that exists.
    if (QFile::rename(path, aside)) return aside;
    if (!QFile::exists(aside)) return {};
  }
  return {};
}

}  // namespace

void BillOfMaterialsWindow::load() {
  const QString path = StoragePath();
  QFile file(path);
  if (file.exists()) {
    QString error;
    if (!file.open(QIODevice::ReadOnly)) {
      error = file.errorString();
    } else {
      const QByteArray bytes = file.readAll();
      file.close();
      const Expected<BillOfMaterials> read =
          ReadBillJson(std::string_view(bytes.constData(), bytes.size()));
      if (read)
        model_->setBill(*read);
      else
        error = Text(read.Error());
    }
    if (!error.isEmpty()) {
      // Kept aside, never deleted: the user may still want what is in it.
      const QString aside = PutAside(path);
      const bool moved = !aside.isEmpty();
      loadWarning_ = QStringLiteral("Сохраненная спецификация не прочитана: %1. %2")
                         .arg(error, moved ? QStringLiteral("Файл отложен как %1.").arg(aside)
                                           : QStringLiteral("Файл не удалось отложить."));
      showWarnings();
    }
  }
  showHeaderFields();
  fitColumns();
  updateTotals();
}

bool BillOfMaterialsWindow::openFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    QMessageBox::warning(this, kTitle, QStringLiteral("Файл не открыт: ") + file.errorString());
    return false;
  }
  const QByteArray bytes = file.readAll();
  const Expected<OpenedBill> read = ReadBillFile(std::string_view(bytes.constData(), bytes.size()));
  if (!read) {
    QMessageBox::warning(this, kTitle, QStringLiteral("Файл не прочитан: ") + Text(read.Error()));
    return false;
  }
  change(read->bill, QStringLiteral("Открытие файла"), read->bill.Size() ? 0 : -1);
  showStatus(QStringLiteral("Открыт файл %1").arg(QDir::toNativeSeparators(path)));
  if (!read->warnings.empty()) {
    // A column the list could not take is named, not dropped unseen.
    QStringList warnings;
    for (const std::string& warning : read->warnings) {
      warnings << QStringLiteral("Предупреждение: ") + Text(warning);
    }
    QMessageBox::warning(this, kTitle, warnings.join(QLatin1Char('\n')));
  }
  if (!read->unreadLines.empty()) {
    // Nothing left out silently: the lines that were not taken are named.
    QStringList lines;
    for (const std::string& line : read->unreadLines) lines << Text(line);
    QMessageBox::warning(
        this, kTitle,
        QStringLiteral("Не прочитано строк файла: %1. Они не вошли в список:\n\n%2")
            .arg(lines.size())
            .arg(lines.mid(0, 20).join(QLatin1Char('\n')) +
                 (lines.size() > 20 ? QStringLiteral("\n…") : QString())));
  }
  return true;
}

bool BillOfMaterialsWindow::saveFile(const QString& path) {
  return reportWritten(
      path, [&] { return WriteWhole(path, WriteBillJson(bill())); }, kSaved);
}

bool BillOfMaterialsWindow::exportCsv(const QString& path) {
  return reportWritten(
      path, [&] { return WriteWhole(path, WriteBillCsv(bill())); }, kExported);
}

bool BillOfMaterialsWindow::exportXlsx(const QString& path) {
  return reportWritten(
      path, [&] { return WriteBillXlsx(bill(), Native(path)); }, kExported);
}

bool BillOfMaterialsWindow::exportPdf(const QString& path) {
  return reportWritten(
      path, [&] { return WriteBillPdf(bill(), QDate::currentDate(), path); }, kExported);
}

// A read-only file is replaced only when the user says so. A failed write is a warning the
// user must see; a done one goes to the status line.
bool BillOfMaterialsWindow::reportWritten(const QString& path, const std::function<Status()>& write,
                                          const QString& done) {
  const ReadOnlyQuestion question([this](const QString& text) {
    return QMessageBox::question(this, kTitle, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
  });
  const Status written = write();
  if (question.declined()) {
    showStatus(Text(written.Error()));  // the user knows why: no warning box
    return false;
  }
  if (!written) {
    // The writer's message names the file and says why; said once, with nothing before it.
    QMessageBox::warning(this, kTitle, Text(written.Error()));
    return false;
  }
  showStatus(done.arg(QDir::toNativeSeparators(path)));
  return true;
}

void BillOfMaterialsWindow::exportPdfChosen() {
  const QString path =
      ChooseTarget(this, QStringLiteral("Экспорт в PDF"), QStringLiteral("Спецификация.pdf"),
                   QStringLiteral("PDF (*.pdf)"));
  // The result can be dropped, since reportWritten() has already told the user how it went.
  if (!path.isEmpty()) exportPdf(path);
}

void BillOfMaterialsWindow::printPreview() {
  QPrinter printer(QPrinter::HighResolution);
  // Declared after the printer so that it is destroyed first: it keeps a pointer to that printer.
  QPrintPreviewDialog preview(&printer, this);
  // The dialog asks for the pages again whenever its settings change, and each time the lambda
  // draws from this one copy.
  const BillOfMaterials shown = bill();
  connect(&preview, &QPrintPreviewDialog::paintRequested, this,
          [shown](QPrinter* target) { PrintBill(shown, QDate::currentDate(), target); });
  preview.exec();
}

void BillOfMaterialsWindow::openChosen() {
  const QString path =
      QFileDialog::getOpenFileName(this, QStringLiteral("Открыть спецификацию"), {}, kOpenFilter);
  if (!path.isEmpty()) openFile(path);
}

void BillOfMaterialsWindow::saveChosen() {
  const QString path =
      ChooseTarget(this, QStringLiteral("Сохранить спецификацию"),
                   QStringLiteral("Спецификация.json"), QStringLiteral("Спецификация (*.json)"));
  if (!path.isEmpty()) saveFile(path);
}

void BillOfMaterialsWindow::exportCsvChosen() {
  const QString path =
      ChooseTarget(this, QStringLiteral("Экспорт в CSV"), QStringLiteral("Спецификация.csv"),
                   QStringLiteral("CSV (*.csv)"));
  if (!path.isEmpty()) exportCsv(path);
}

void BillOfMaterialsWindow::exportXlsxChosen() {
  const QString path =
      ChooseTarget(this, QStringLiteral("Экспорт в Excel"), QStringLiteral("Спецификация.xlsx"),
                   QStringLiteral("Книга Excel (*.xlsx)"));
  if (!path.isEmpty()) exportXlsx(path);
}
