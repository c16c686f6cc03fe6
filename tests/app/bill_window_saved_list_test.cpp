#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <algorithm>

#include "bill_of_materials/json_format.h"
#include "bill_of_materials/trade_name.h"
#include "bill_window/autosaver.h"
#include "bill_window/bill_table_model.h"
#include "bill_window/bill_window.h"
#include "bill_window_steps.h"
#include "started_session.h"
#include "support/modal_box_answerer.h"
#include "support/own_home.h"

// The list kept between runs and the files saved from the bill window: written whole, read
// back, a damaged or unsaved list reported until it is mended.

using namespace bill_window_test;

class BillWindowSavedListTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once, ahead of the first init(), so UseOwnHome() has taken effect before a storage path
  // is asked for and deleted.
  void initTestCase() { UseOwnHome(); }

  void init() { StartWithoutSavedList(); }

  void aNewWindowShowsTheSavedList() {
    // Declared outside the block because the session ends with the block, and its bill is still
    // needed for the comparison.
    BillOfMaterials saved;
    {
      StartedSession started;
      PressAdd(started);
      started.showPage(QStringLiteral("Шар"));
      PressAdd(started);
      BillOfMaterialsWindow* bill = started.billWindow();
      bill->model()->setData(bill->model()->index(1, BillTableModel::kPrice), "95000");
      // No saveNow() here: the test passes only if both rows and the edited price reach the disk
      // by the time the session is gone.
      saved = bill->bill();
    }
    QCOMPARE(saved.Size(), std::size_t{2});
    BillOfMaterialsWindow restarted;
    QVERIFY(restarted.bill() == saved);
    QCOMPARE(restarted.model()->rowCount(), 2);
    // Loading the kept list is not an action of the user, so the status stays empty.
    QCOMPARE(restarted.statusText(), QString());
  }

  // Every save writes a new file and renames it over the old one, so a write cut off half way
  // never leaves a truncated list in place of the last good one.
  void savesReplaceTheFileWholeNeverInPlace() {
    StartedSession started;
    PressAdd(started);
    QVERIFY(started.billWindow()->saveNow());
    const QString path = BillOfMaterialsWindow::StoragePath();
    // The word struct is needed, as stat also names the function called next.
    struct stat before {};
    QCOMPARE(stat(QFile::encodeName(path).constData(), &before), 0);
    started.showPage(QStringLiteral("Арматура"));
    PressAdd(started);
    QVERIFY(started.billWindow()->saveNow());
    struct stat after {};
    QCOMPARE(stat(QFile::encodeName(path).constData(), &after), 0);
    // A file written in place keeps its inode number. A new file that exists beside the old one
    // has another number and carries it along through the rename.
    QVERIFY(before.st_ino != after.st_ino);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Parsed straight from the disk, without a window, so the check does not depend on what the
    // window holds in memory.
    const Expected<BillOfMaterials> read = ReadBillJson(file.readAll().toStdString());
    QVERIFY(read.Ok());
    QCOMPARE(read->Size(), std::size_t{2});
    // No temporary file is left beside it.
    const QStringList beside = QDir(QFileInfo(path).path()).entryList(QDir::Files);
    // filter() keeps each name that contains the text, so a leftover with the same name and a
    // suffix would make the count 2.
    QCOMPARE(beside.filter(QStringLiteral("bill-of-materials.json")).size(), 1);
  }

  // Each damaged list is kept under a name of its own, however many come in one second, and
  // the warning says where; the window starts empty.
  void everyUnreadableSavedFileIsKeptAsideAndTheWindowStartsEmpty() {
    const QString path = BillOfMaterialsWindow::StoragePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QList<QByteArray> damaged = {"{\"format\": \"something else\", ",
                                       "{\"format\": ", "not a list at all"};
    QStringList told;
    for (const QByteArray& garbage : damaged) {
      {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(garbage);
      }
      BillOfMaterialsWindow bill;
      QCOMPARE(bill.model()->rowCount(), 0);
      QVERIFY2(bill.warningText().contains(QStringLiteral("не прочитана")),
               qPrintable(bill.warningText()));
      QVERIFY(!QFile::exists(path));
      told << bill.warningText();
    }
    const QStringList aside = ListsPutAside();
    QCOMPARE(aside.size(), damaged.size());
    QList<QByteArray> kept;
    for (const QString& file : aside) {
      QFile read(file);
      QVERIFY(read.open(QIODevice::ReadOnly));
      kept << read.readAll();
      QCOMPARE(told.filter(QStringLiteral("Файл отложен как %1.").arg(file)).size(), 1);
    }
    std::sort(kept.begin(), kept.end());
    QList<QByteArray> expected = damaged;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(kept, expected);
  }

  // The PDF holds the title, the rows as the table shows them and the totals.
  void pdfHasTheTable() {
    StartedSession started;
    PressAdd(started);
    started.showPage(QStringLiteral("Арматура"));
    PressAdd(started);
    BillOfMaterialsWindow* bill = started.billWindow();
    const QString dir = QFileInfo(BillOfMaterialsWindow::StoragePath()).absolutePath();
    const QString path = dir + QStringLiteral("/bill.pdf");
    QVERIFY(bill->exportPdf(path));

    QProcess pdftotext;
    // "-layout" keeps the columns in place and the last "-" sends the text to standard output. The
    // tool must be installed: if it does not start, waitForFinished() returns false.
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), path, QStringLiteral("-")});
    QVERIFY(pdftotext.waitForFinished(30000));
    QCOMPARE(pdftotext.exitCode(), 0);
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    QVERIFY2(text.contains(QStringLiteral("Спецификация")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Масса, кг")));
    QVERIFY(text.contains(QStringLiteral("Всего к оплате")));
    for (const BillItem& item : bill->bill().Items()) {
      QVERIFY2(text.contains(QString::fromStdString(item.result.mass)), qPrintable(text));
      // A long name may wrap between its words; the words themselves stay whole.
      const QStringList words =
          QString::fromStdString(RowName(item.inputs, item.result)).split(QLatin1Char(' '));
      for (const QString& word : words) QVERIFY2(text.contains(word), qPrintable(word));
    }
    QVERIFY(text.contains(QStringLiteral("Арматура")));
    // The buyer's columns only: no page, family, mode or error columns for good rows.
    for (const char* absent : {"Семейство", "Способ", "Ошибка", "Примечание", "Объем"})
      QVERIFY2(!text.contains(QString::fromUtf8(absent)), absent);
  }

  void savedAsFileOpensBackAndANewerOneChangesNothing() {
    StartedSession started;
    PressAdd(started);
    BillOfMaterialsWindow* bill = started.billWindow();
    const BillOfMaterials one = bill->bill();
    const QString dir = QFileInfo(BillOfMaterialsWindow::StoragePath()).absolutePath();
    const QString path = dir + QStringLiteral("/chosen.json");
    QVERIFY(bill->saveFile(path));
    started.showPage(QStringLiteral("Арматура"));
    PressAdd(started);
    QCOMPARE(bill->bill().Size(), std::size_t{2});

    QVERIFY(bill->openFile(path));
    QVERIFY(bill->bill() == one);
    // Opening a file is one undoable step, so a single undo() goes from the file's one row back to
    // two.
    bill->undo();
    QCOMPARE(bill->bill().Size(), std::size_t{2});

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray newer = file.readAll();
    file.close();
    // replace() does nothing when the text is absent. Without this check an unchanged version 3
    // file would be opened below.
    QVERIFY(newer.contains("\"version\": 3,"));
    newer.replace("\"version\": 3,", "\"version\": 99,");
    // WriteOnly truncates the file, so nothing of the earlier text is left behind the new one.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(newer);
    file.close();
    const BillOfMaterials before = bill->bill();
    ModalBoxAnswerer answerer(QMessageBox::Ok);
    QVERIFY(!bill->openFile(path));
    QVERIFY(bill->bill() == before);
    QCOMPARE(answerer.boxes.size(), 1);
    // The box names the version it met, here 99.
    QVERIFY(answerer.boxes[0].text.contains(QStringLiteral("99")));
    QCOMPARE(answerer.boxes[0].icon, QMessageBox::Warning);

    const QString csv = dir + QStringLiteral("/export.csv");
    QVERIFY(bill->exportCsv(csv));
    QFile exported(csv);
    QVERIFY(exported.open(QIODevice::ReadOnly));
    const QByteArray bytes = exported.readAll();
    // The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding of Cyrillic
    // text.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(bytes.contains(bill->bill().Items()[1].result.mass.c_str()));
    // init() deletes only the kept list and its ".unreadable" copy, so files saved under other
    // names are removed here.
    QFile::remove(path);
    QFile::remove(csv);
  }

  // The name and the sizes read as a buyer writes them, from what the page shows.
  void aFailedSaveStaysInViewUntilASaveSucceeds() {
    StartedSession started;
    PressAdd(started);
    BillOfMaterialsWindow* bill = started.billWindow();
    QVERIFY(bill->saveNow());
    QCOMPARE(bill->warningText(), QString());
    // A folder in the file's place: no file can be renamed over it.
    const QString path = BillOfMaterialsWindow::StoragePath();
    QVERIFY(QFile::remove(path));
    // Making the child folder also makes a folder of the storage path itself, and one that is not
    // empty.
    QVERIFY(QDir().mkpath(path + QStringLiteral("/blocker")));

    started.showPage(QStringLiteral("Арматура"));
    PressAdd(started);
    QVERIFY(!bill->saveNow());
    QVERIFY2(bill->warningText().startsWith(QStringLiteral("Спецификация не сохранена")),
             qPrintable(bill->warningText()));
    SelectRow(bill, 1);
    bill->moveSelected(-1);
    bill->copySelected();
    QTRY_VERIFY(!bill->statusText().isEmpty());
    // Twice the autosave delay, so that a save started by the move has time to run as well; the
    // warning must outlast it and the status messages.
    QTest::qWait(AutoSaver::kDelayMs * 2);
    QVERIFY(bill->warningText().startsWith(QStringLiteral("Спецификация не сохранена")));
    QVERIFY(bill->findChild<QLabel*>(QStringLiteral("warning"))->isVisible());

    // Closing asks first; kept open when the user says so.
    {
      // Cancel makes close() return false and leaves the window visible.
      ModalBoxAnswerer answerer(QMessageBox::Cancel);
      QVERIFY(!bill->close());
      QCOMPARE(answerer.boxes.size(), 1);
      QVERIFY(answerer.boxes[0].text.contains(QStringLiteral("не сохранена")));
      QVERIFY(bill->isVisible());
    }

    // The folder must go before the next save, and before the next test too: QFile::remove() in
    // init() cannot delete a folder.
    QVERIFY(QDir(path).removeRecursively());
    bill->undo();
    QVERIFY(bill->saveNow());
    QCOMPARE(bill->warningText(), QString());
    QVERIFY(!bill->findChild<QLabel*>(QStringLiteral("warning"))->isVisible());
  }

  // A saved list made read-only is never replaced by the save a moment after a change, which
  // is a failed save, said above the table, the file as it was; with its protection lifted the
  // next change saves again.
  void aReadOnlySavedListIsAFailedSave() {
    StartedSession started;
    PressAdd(started);
    BillOfMaterialsWindow* bill = started.billWindow();
    QVERIFY(bill->saveNow());
    const QString path = BillOfMaterialsWindow::StoragePath();
    const QByteArray before = [&] {
      QFile file(path);
      return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0440) == 0);
    const auto mode = [&path] {
      struct stat file {};
      return ::stat(QFile::encodeName(path).constData(), &file) == 0 ? file.st_mode & 0777 : 0;
    };

    started.showPage(QStringLiteral("Арматура"));
    PressAdd(started);
    QTRY_VERIFY2(bill->warningText().startsWith(QStringLiteral("Спецификация не сохранена")),
                 qPrintable(bill->warningText()));
    QVERIFY2(bill->warningText().contains(QStringLiteral("файл только для чтения")),
             qPrintable(bill->warningText()));
    QVERIFY(!bill->saveNow());
    {
      QFile file(path);
      QVERIFY(file.open(QIODevice::ReadOnly));
      QCOMPARE(file.readAll(), before);
    }
    QCOMPARE(mode(), 0440u);

    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
    bill->undo();
    QVERIFY(bill->saveNow());
    QCOMPARE(bill->warningText(), QString());
  }

  void aDamagedListIsReportedWhenTheFirstActionAdds() {
    const QString path = BillOfMaterialsWindow::StoragePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("{\"format\": ");
    }
    StartedSession started;
    PressAdd(started);
    BillOfMaterialsWindow* bill = started.billWindow();
    QCOMPARE(bill->model()->rowCount(), 1);
    QVERIFY(bill->statusText().startsWith(QStringLiteral("Добавлено")));
    QVERIFY2(bill->warningText().contains(QStringLiteral("не прочитана")),
             qPrintable(bill->warningText()));
    QCOMPARE(ListsPutAside().size(), 1);
  }
};

// The class with Q_OBJECT is defined in a .cpp, so its .moc file is included below; without it the
// program would not link.
QTEST_MAIN(BillWindowSavedListTest)
#include "bill_window_saved_list_test.moc"
