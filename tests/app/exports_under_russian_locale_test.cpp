#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <clocale>
#include <cstdio>
#include <map>
#include <thread>

#include "bill_cutting/group_plans_table.h"
#include "bill_of_materials/csv_format.h"
#include "bill_of_materials/json_format.h"
#include "bill_of_materials/xlsx_format.h"
#include "bill_sheets/sheet_group_exports.h"
#include "bill_window/bill_table_model.h"
#include "bill_window/bill_window.h"
#include "cut_plan_window/cut_plan_window.h"
#include "cutting_plan/plan_json.h"
#include "foundation/c_locale_scope.h"
#include "sheet_cutting/sheet_plan_dxf.h"
#include "sheet_cutting/sheet_plan_json.h"
#include "sheet_plan_window/sheet_plan_window.h"
#include "started_session.h"
#include "support/file_dialog_answerer.h"
#include "support/own_home.h"
#include "support/sample_bill_rows.h"
#include "support/workbook_reading.h"

// The Excel exports of the three windows as a Russian user makes them: the locale of the
// session is ru_RU.UTF-8 (a fixture builds it, see CMakeLists.txt), whose decimal comma the
// C library then prints numbers with. Each workbook is made through its window's own button
// and file dialog and read back strictly: every part well-formed, every figure a number, and
// each the figure the window shows. The other files the windows write come out the same as
// in the C locale.

namespace {

// Tenths of a millimetre and kopecks, so that the figures have decimals to print.
void FillBill(BillOfMaterialsWindow& bill) {
  bill.addRow(SteelTube("1,4505", "5"));
  bill.addRow({PageId::Channel, "10П", "", 0, {{FieldId::lshvel, "6"}}, "3", 9'250'050});
  bill.addRow(Sheet("Сталь Ст 3", "1,2", "800", "6", "3"));
  bill.addRow(Sheet("Алюминий АД1", "1", "500", "1,5", "2"));
}

// The calculator with the bill beside it, as the program starts, and the sample rows in it.
class SampleSession {
 public:
  SampleSession() { FillBill(bill()); }
  BillOfMaterialsWindow& bill() { return *started_.billWindow(); }

 private:
  StartedSession started_;
};

QAction* Action(QWidget& window, const QString& text) {
  for (QAction* action : window.findChildren<QAction*>()) {
    if (action->text() == text) return action;
  }
  return nullptr;
}

QPushButton* Button(QWidget& window, const QString& text) {
  for (QPushButton* button : window.findChildren<QPushButton*>()) {
    if (button->text() == text) return button;
  }
  return nullptr;
}

// Without spaces of any kind: the digit groups are set apart by no-break ones.
QString Unspaced(const QString& text) {
  QString unspaced;
  for (const QChar c : text) {
    if (!c.isSpace()) unspaced += c;
  }
  return unspaced;
}

// A figure as the window shows it ("1 234,567", "92 500,50") as a number.
bool ShownFigure(const QString& shown, double& number) {
  QString text = Unspaced(shown);
  text.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  number = text.toDouble(&ok);  // QString reads numbers in the C locale's syntax
  return ok;
}

// A workbook figure, which must be written in the C syntax to be one at all.
double WrittenNumber(const WorkbookCell& cell) {
  bool ok = false;
  const double number = QString::fromStdString(cell.value).toDouble(&ok);
  return ok ? number : std::nan("");
}

QString Where(const WorkbookCell& cell) {
  return QStringLiteral("row %1, column %2: %3")
      .arg(cell.row)
      .arg(cell.column)
      .arg(QString::fromStdString(cell.value));
}

// The workbook the window's button writes through its dialog, read back; the test fails
// where a strict reader would refuse it.
ReadWorkbook ExportThroughTheDialog(const std::function<void()>& press, const QString& path) {
  FileDialogAnswerer answerer(path);
  press();
  if (answerer.captions.size() != 1) {
    QTest::qFail("no file dialog asked where to write", __FILE__, __LINE__);
    return {};
  }
  return ReadWorkbookBack(QFile::encodeName(path).toStdString());
}

// What a strict reader refuses, one line each.
QByteArray Problems(const ReadWorkbook& read) {
  QByteArray lines;
  for (const std::string& problem : read.problems)
    lines += "\n" + QByteArray::fromStdString(problem);
  return lines;
}

// The plan window the bill window's action opens.
template <class Window>
void OpenPlanWindow(BillOfMaterialsWindow& bill, const QString& actionText, Window*& window) {
  QAction* action = Action(bill, actionText);
  QVERIFY(action);
  action->trigger();
  window = bill.findChild<Window*>();
}

// "Рассчитать", then the window's "Excel…" button and its dialog.
void SolveAndExport(PlanWindow& window, const QString& path, ReadWorkbook& read) {
  QSignalSpy finished(&window, &PlanWindow::solveFinished);
  QVERIFY(window.solve());
  QVERIFY(finished.wait(120'000));
  QPushButton* excel = Button(window, QStringLiteral("Excel…"));
  QVERIFY(excel);
  read = ExportThroughTheDialog([excel] { excel->click(); }, path);
  QVERIFY2(read.problems.empty(), Problems(read).constData());
}

// Every cell of the plan windows' workbook is the table cell the window's plans make: a length
// or count a number equal to the figure shown, a text that text.
void CompareWithTable(const ReadWorkbook& read, const std::vector<PlanTableRow>& table) {
  std::size_t numbers = 0;
  for (const WorkbookCell& cell : read.cells) {
    QVERIFY2(cell.row >= 1 && static_cast<std::size_t>(cell.row) <= table.size(),
             qPrintable(Where(cell)));
    const PlanTableRow& row = table[static_cast<std::size_t>(cell.row - 1)];
    QVERIFY2(cell.column >= 0 && static_cast<std::size_t>(cell.column) < row.size(),
             qPrintable(Where(cell)));
    const PlanTableCell& expected = row[static_cast<std::size_t>(cell.column)];
    const QString shown = QString::fromStdString(expected.text);
    if (expected.mm || expected.whole) {
      double figure = 0;
      QVERIFY(ShownFigure(shown, figure));
      QVERIFY2(cell.number && WrittenNumber(cell) == figure,
               qPrintable(Where(cell) + QStringLiteral(" for ") + shown));
      ++numbers;
    } else {
      QCOMPARE(QString::fromStdString(cell.value), shown);
    }
  }
  QVERIFY(numbers > 0);
}

// The other files are written without the C library's locale: the same bytes under the
// Russian one as in the C locale.
void SameInEveryLocale(const char* what, const std::function<std::string()>& write) {
  const std::string russian = write();
  const std::string c = [&] {
    const CLocaleScope scope;
    return write();
  }();
  QVERIFY2(!russian.empty() && russian == c, what);
}

std::string Written(const Expected<std::string>& text) { return text ? *text : text.Error(); }

// What the window's summaries say is in the workbook, line for line.
void SummariesAreWritten(QWidget& window, const ReadWorkbook& read) {
  QStringList written;
  for (const WorkbookCell& cell : read.cells) written << QString::fromStdString(cell.value);
  const QList<QLabel*> summaries = window.findChildren<QLabel*>(QStringLiteral("summary"));
  QVERIFY(!summaries.isEmpty());
  for (QLabel* summary : summaries) {
    for (const QString& line : summary->text().split(QLatin1Char('\n'))) {
      QVERIFY2(written.contains(line), qPrintable(line));
    }
  }
}

}  // namespace

class ExportsUnderRussianLocaleTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    UseOwnHome();
    // Qt took the C library's locale from the environment: without a Russian one here the
    // test would prove nothing.
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.1f", 0.7);
    QVERIFY2(QByteArray(printed) == "0,7",
             qPrintable(QStringLiteral("the C library prints %1 under %2; is ru_RU.UTF-8 built "
                                       "in LOCPATH?")
                            .arg(QString::fromLatin1(printed),
                                 QString::fromLatin1(std::setlocale(LC_ALL, nullptr)))));
  }

  void init() { QFile::remove(BillOfMaterialsWindow::StoragePath()); }

  // On a worker thread as on the window's, and the locale given back after: the user's
  // numbers stay the user's everywhere else.
  void aWorkbookWrittenOnAWorkerThreadIsReadAsWell() {
    BillOfMaterialsWindow bill;
    FillBill(bill);
    QTemporaryDir dir;
    const std::string path =
        QFile::encodeName(dir.filePath(QStringLiteral("worker.xlsx"))).toStdString();
    bool written = false;
    std::thread worker([&] { written = WriteBillXlsx(bill.bill(), path).Ok(); });
    worker.join();
    QVERIFY(written);
    const ReadWorkbook read = ReadWorkbookBack(path);
    QVERIFY2(read.problems.empty(), Problems(read).constData());
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.1f", 0.7);
    QCOMPARE(QByteArray(printed), QByteArray("0,7"));
    QVERIFY(bill.exportXlsx(dir.filePath(QStringLiteral("window.xlsx"))));
    std::snprintf(printed, sizeof printed, "%.1f", 0.7);
    QCOMPARE(QByteArray(printed), QByteArray("0,7"));
  }

  void billWorkbookHoldsTheFiguresTheTableShows() {
    SampleSession session;
    BillOfMaterialsWindow& bill = session.bill();
    QTemporaryDir dir;
    QAction* exportXlsx = Action(bill, QStringLiteral("Экспорт в Excel…"));
    QVERIFY(exportXlsx);
    const ReadWorkbook read = ExportThroughTheDialog([exportXlsx] { exportXlsx->trigger(); },
                                                     dir.filePath(QStringLiteral("bill.xlsx")));
    QVERIFY2(read.problems.empty(), Problems(read).constData());

    // The table's columns by their captions, which the workbook's header repeats.
    std::map<int, int> modelColumn;  // workbook column -> model column
    for (const WorkbookCell& cell : read.cells) {
      if (cell.row != 1) continue;
      for (int c = 0; c < bill.model()->columnCount(); ++c) {
        if (bill.model()->headerData(c, Qt::Horizontal).toString() ==
            QString::fromStdString(cell.value))
          modelColumn[cell.column] = c;
      }
    }
    QCOMPARE(modelColumn.size(), static_cast<std::size_t>(bill.model()->columnCount()));

    const int items = bill.model()->rowCount();
    const QString totals = Unspaced(bill.totalsText());
    std::size_t itemFigures = 0;
    std::size_t totalFigures = 0;
    for (const WorkbookCell& cell : read.cells) {
      if (!cell.number) continue;
      const double written = WrittenNumber(cell);
      QVERIFY2(!std::isnan(written), qPrintable(Where(cell)));
      if (cell.row >= 2 && cell.row <= items + 1) {
        const QString shown =
            bill.model()->index(cell.row - 2, modelColumn.at(cell.column)).data().toString();
        double figure = 0;
        QVERIFY2(ShownFigure(shown, figure) && figure == written,
                 qPrintable(Where(cell) + QStringLiteral(" shown as ") + shown));
        ++itemFigures;
      } else {
        // A total: the window's totals say the same figure, to the decimals it shows.
        QString figure = QString::fromStdString(cell.value);
        figure.replace(QLatin1Char('.'), QLatin1Char(','));
        QVERIFY2(totals.contains(figure), qPrintable(Where(cell) + QStringLiteral("\n") + totals));
        ++totalFigures;
      }
    }
    QVERIFY(itemFigures >= 4 * 8);
    QVERIFY(totalFigures >= 2);

    SameInEveryLocale("CSV", [&] { return WriteBillCsv(bill.bill()); });
    SameInEveryLocale("JSON", [&] { return WriteBillJson(bill.bill()); });
  }

  void cutPlanWorkbookHoldsTheFiguresOfThePlanShown() {
    SampleSession session;
    BillOfMaterialsWindow& bill = session.bill();
    CutPlanWindow* cut = nullptr;
    OpenPlanWindow(bill, QStringLiteral("Раскрой…"), cut);
    QVERIFY(cut);
    cut->stockEdit()->setText(QStringLiteral("6000"));
    cut->kerfEdit()->setText(QStringLiteral("2,5"));
    QTemporaryDir dir;
    ReadWorkbook read;
    SolveAndExport(*cut, dir.filePath(QStringLiteral("cut.xlsx")), read);
    if (QTest::currentTestFailed()) return;
    CompareWithTable(read, GroupPlansTable(cut->plans()));
    SummariesAreWritten(*cut, read);

    SameInEveryLocale("CSV", [&] { return WriteGroupPlansCsv(cut->plans()); });
    for (const GroupPlan& plan : cut->plans()) {
      SameInEveryLocale("JSON", [&] { return WritePlanJson(plan.job, plan.plan); });
    }
  }

  void sheetPlanWorkbookHoldsTheFiguresOfThePlanShown() {
    SampleSession session;
    BillOfMaterialsWindow& bill = session.bill();
    SheetPlanWindow* sheets = nullptr;
    OpenPlanWindow(bill, QStringLiteral("Раскрой листа…"), sheets);
    QVERIFY(sheets);
    QTemporaryDir dir;
    ReadWorkbook read;
    SolveAndExport(*sheets, dir.filePath(QStringLiteral("sheets.xlsx")), read);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(sheets->plans().size(), std::size_t{2});
    const Expected<std::vector<PlanTableRow>> table = SheetGroupPlansTable(sheets->plans());
    QVERIFY(table.Ok());
    CompareWithTable(read, *table);
    SummariesAreWritten(*sheets, read);

    SameInEveryLocale("CSV", [&] { return Written(WriteSheetGroupPlansCsv(sheets->plans())); });
    for (const SheetGroupPlan& plan : sheets->plans()) {
      SameInEveryLocale("JSON", [&] { return Written(WriteSheetPlanJson(plan.job, plan.plan)); });
      SameInEveryLocale("DXF", [&] { return Written(WriteSheetPlanDxf(plan.job, plan.plan)); });
    }
  }
};

QTEST_MAIN(ExportsUnderRussianLocaleTest)
#include "exports_under_russian_locale_test.moc"
