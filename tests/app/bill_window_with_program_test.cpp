#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <sstream>

#include "app/bill_command.h"
#include "bill_window/bill_table_model.h"
#include "bill_window/bill_window.h"
#include "cut_plan_window/cut_plan_window.h"
#include "started_session.h"
#include "support/modal_box_answerer.h"
#include "support/own_home.h"
#include "support/sample_bill_rows.h"
#include "window_shell/qt_strings_ru.h"

// The bill window with the rest of the program: its CSV read by the --bom command, a
// "Раскрой" window kept up with the bill, the file dialog's words in Russian.

namespace {

// The sample tube, 1,45 m long.
ItemInputs SteelTube(std::string count) { return ::SteelTube("1,45", std::move(count)); }

ItemInputs Channel() {
  return {PageId::Channel, "10П", "", 0, {{FieldId::lshvel, "6"}}, "3", 9'250'050};
}

std::string Native(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

class BillWindowWithProgramTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { UseOwnHome(); }

  void init() { QFile::remove(BillOfMaterialsWindow::StoragePath()); }

  // Window -> CSV -> --bom -> window: the same totals, the tax and the parties kept; "Открыть…"
  // reads the CSV the program wrote.
  void moneyGoesRoundThroughCsvAndTheCommand() {
    BillOfMaterialsWindow window;
    window.addRow(SteelTube("37"));
    window.addRow(Channel());
    window.setVat({10, false});
    window.setParties(QStringLiteral("ООО «Металл»"), QStringLiteral("ИП Иванов"));
    const QString totals = window.totalsText();
    QVERIFY2(totals.contains(QStringLiteral("НДС 10 %")), qPrintable(totals));

    QTemporaryDir dir;
    const QString exported = dir.filePath(QStringLiteral("export.csv"));
    const QString computed = dir.filePath(QStringLiteral("computed.csv"));
    QVERIFY(window.exportCsv(exported));
    std::ostringstream out, err;
    QCOMPARE(RunBillCommand({"--bom", Native(exported), "--out", Native(computed)}, out, err), 0);

    for (const QString& path : {exported, computed}) {
      BillOfMaterialsWindow opened;
      QVERIFY(opened.openFile(path));
      QCOMPARE(opened.totalsText(), totals);
      QVERIFY(opened.bill().Vat() == window.bill().Vat());
      QCOMPARE(opened.bill().Supplier(), window.bill().Supplier());
      QCOMPARE(opened.bill().Customer(), window.bill().Customer());
      QCOMPARE(opened.bill().Size(), window.bill().Size());
      for (std::size_t i = 0; i < window.bill().Size(); ++i)
        QVERIFY(opened.bill().Items()[i].inputs == window.bill().Items()[i].inputs);
    }
  }

  // A "Раскрой" window open while the bill changes shows and exports the new rows only.
  void cutWindowFollowsTheBill() {
    StartedSession started;
    BillOfMaterialsWindow& window = *started.billWindow();
    window.addRow(SteelTube("37"));
    QAction* cutAction = nullptr;
    for (QAction* action : window.findChildren<QAction*>()) {
      if (action->text() == QStringLiteral("Раскрой…")) cutAction = action;
    }
    QVERIFY(cutAction);
    cutAction->trigger();
    auto* cut = window.findChild<CutPlanWindow*>();
    QVERIFY(cut);
    // Opened wholly on the screen, however small the screen.
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = cut->frameGeometry();
    QVERIFY2(free.contains(frame), qPrintable(QStringLiteral("%1,%2 %3×%4 min %5×%6")
                                                  .arg(frame.x())
                                                  .arg(frame.y())
                                                  .arg(frame.width())
                                                  .arg(frame.height())
                                                  .arg(cut->minimumSizeHint().width())
                                                  .arg(cut->minimumSizeHint().height())));
    cut->stockEdit()->setText(QStringLiteral("6000"));
    QSignalSpy finished(cut, &CutPlanWindow::solveFinished);
    QVERIFY(cut->solve());
    QVERIFY(finished.wait(120'000));
    QCOMPARE(cut->groups().at(0).pieces.at(0).count, 37);

    // The count typed in the bill's table, as the user does.
    const QModelIndex count = window.model()->index(0, BillTableModel::kCount);
    QVERIFY(window.model()->setData(count, QStringLiteral("40")));
    QCOMPARE(cut->groups().at(0).pieces.at(0).count, 40);
    QVERIFY(cut->planOutdated());
    QVERIFY(cut->plans().empty());
    QVERIFY2(cut->statusText().contains(QStringLiteral("изменилась")),
             qPrintable(cut->statusText()));
    QTemporaryDir dir;
    {
      ModalBoxAnswerer answerer(QMessageBox::Ok);
      QVERIFY(!cut->exportPdf(dir.filePath(QStringLiteral("cards.pdf"))));
      QCOMPARE(answerer.boxes.size(), 1);
    }
    // The new plan may come while the refusal is on the screen.
    QTRY_VERIFY_WITH_TIMEOUT(!cut->planOutdated(), 120'000);
    std::int64_t pieces = 0;
    for (const GroupPlan& plan : cut->plans())
      for (const PlanPattern& pattern : plan.plan.patterns)
        for (const PlanPiece& piece : pattern.pieces) pieces += piece.count * pattern.repeat;
    QCOMPARE(pieces, 40);
    QVERIFY(cut->exportPdf(dir.filePath(QStringLiteral("cards.pdf"))));
    delete cut;
  }

  // The file dialog's kinds of file, which Qt's Russian catalogue lacks, are Russian too.
  void fileDialogWordsAreRussian() {
    QtStringsRu strings;
    QCoreApplication::installTranslator(&strings);
    QCOMPARE(QCoreApplication::translate("QAbstractFileIconProvider", "Folder"),
             QStringLiteral("Папка"));
    QCOMPARE(QCoreApplication::translate("QAbstractFileIconProvider", "%1 File")
                 .arg(QStringLiteral("pdf")),
             QStringLiteral("Файл pdf"));
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Unrelated words"),
             QStringLiteral("Unrelated words"));
    QCoreApplication::removeTranslator(&strings);
  }
};

QTEST_MAIN(BillWindowWithProgramTest)
#include "bill_window_with_program_test.moc"
