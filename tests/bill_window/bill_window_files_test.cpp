#include <QAction>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "bill_window/autosaver.h"
#include "bill_window/bill_document.h"
#include "bill_window/bill_table_model.h"
#include "bill_window/bill_window.h"
#include "foundation/decimal_text.h"
#include "qt_common/program_settings.h"
#include "qt_common/window_placement.h"
#include "support/file_size_limit.h"
#include "support/modal_box_answerer.h"
#include "support/own_home.h"
#include "support/sample_bill_rows.h"

// The files the bill window writes and reads, as a buyer meets them: a full disk, a read-only
// file, a CSV with what cannot be read; and the window's own keeping of the list.

namespace {

// The sample tube, 1,45 m long.
ItemInputs SteelTube(std::string count) { return ::SteelTube("1,45", std::move(count)); }

ItemInputs Channel() {
  return {PageId::Channel, "10П", "", 0, {{FieldId::lshvel, "6"}}, "3", 9'250'050};
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Saves or exports the bill as the file's suffix says, as the menus would.
bool WriteAs(BillOfMaterialsWindow& window, const QString& suffix, const QString& path) {
  if (suffix == QLatin1String("pdf")) return window.exportPdf(path);
  if (suffix == QLatin1String("xlsx")) return window.exportXlsx(path);
  if (suffix == QLatin1String("csv")) return window.exportCsv(path);
  return window.saveFile(path);
}

}  // namespace

class BillWindowFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { UseOwnHome(); }

  void init() { QFile::remove(BillOfMaterialsWindow::StoragePath()); }

  // Every export on a nearly full disk: refused in Russian, the old file kept byte for byte.
  void fullDiskKeepsTheOldFile_data() {
    QTest::addColumn<QString>("suffix");
    QTest::newRow("PDF") << "pdf";
    QTest::newRow("Excel") << "xlsx";
    QTest::newRow("CSV") << "csv";
    QTest::newRow("JSON") << "json";
  }

  void fullDiskKeepsTheOldFile() {
    QFETCH(QString, suffix);
    BillOfMaterialsWindow window;
    for (int i = 0; i < 40; ++i) window.addRow(SteelTube(std::to_string(i + 1)));
    QVERIFY(window.saveNow());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Спецификация.") + suffix);
    const auto write = [&] { return WriteAs(window, suffix, path); };
    QVERIFY(write());
    const QByteArray before = ReadAll(path);
    QVERIFY(before.size() > 2048);
    window.addRow(Channel());  // a change, so that the new file would differ

    ModalBoxAnswerer answerer(QMessageBox::Ok);
    bool written = true;
    {
      FileSizeLimit nearlyFull(static_cast<rlim_t>(before.size() / 2));
      written = write();
    }
    QVERIFY(!written);
    QCOMPARE(ReadAll(path), before);
    QCOMPARE(answerer.boxes.size(), 1);
    // Said once, naming the file.
    QVERIFY2(answerer.boxes[0].text.startsWith(QStringLiteral("Не удалось записать файл «") + path),
             qPrintable(answerer.boxes[0].text));
    QVERIFY(!window.statusText().contains(QStringLiteral("Выгружено")));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
  }

  // A read-only file is replaced only when the user says yes to the question, and stays
  // read-only; on no it is left as it was, with no warning after the answer.
  void aReadOnlyFileIsReplacedOnlyOnYes_data() { fullDiskKeepsTheOldFile_data(); }

  void aReadOnlyFileIsReplacedOnlyOnYes() {
    QFETCH(QString, suffix);
    BillOfMaterialsWindow window;
    window.addRow(SteelTube("2"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Спецификация.") + suffix);
    const auto write = [&] { return WriteAs(window, suffix, path); };
    QVERIFY(write());
    const QByteArray before = ReadAll(path);
    const QFileDevice::Permissions readOnly =
        QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QVERIFY(QFile::setPermissions(path, readOnly));
    window.addRow(Channel());

    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
      ModalBoxAnswerer answerer(answer);
      const bool written = write();
      QCOMPARE(answerer.boxes.size(), 1);
      const ModalBoxAnswerer::Box& asked = answerer.boxes[0];
      QCOMPARE(asked.buttons, QMessageBox::Yes | QMessageBox::No);
      QVERIFY2(asked.text.startsWith(QStringLiteral("Файл «%1» только для чтения. Заменить его?")
                                         .arg(QDir::toNativeSeparators(path))),
               qPrintable(asked.text));
      QCOMPARE(written, answer == QMessageBox::Yes);
      QCOMPARE(ReadAll(path) == before, answer == QMessageBox::No);
      QCOMPARE(QFile::permissions(path) &
                   ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
               readOnly);
      QCOMPARE(
          window.statusText() ==
              QStringLiteral("Не удалось записать файл «%1»: файл только для чтения").arg(path),
          answer == QMessageBox::No);
      QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
  }

  // A CSV line that cannot be read, or a column the list does not know, is named when the
  // file opens, not dropped without a word.
  void openingACsvNamesWhatWasNotRead() {
    struct Case {
      const char* bytes;
      QString said;
    };
    const Case cases[] = {
        {"Страница;Материал или профиль;Размеры;Количество, шт\n"
         "Труба;Сталь Ст 3;l=1, d1=13, d2=17;1\n"
         "Колесо;Сталь Ст 3;l=1;1\n",
         QStringLiteral("Строка 3")},
        {"\xEF\xBB\xBF\xEF\xBB\xBFСтраница;Материал или профиль;Размеры;Количество, шт;Примечание\r"
         "Труба;Сталь Ст 3;l=1, d1=13, d2=17;1;срочно\r",
         QStringLiteral("Предупреждение: столбец «Примечание» не распознан и не прочитан")},
    };
    for (const Case& c : cases) {
      QTemporaryDir dir;
      const QString path = dir.filePath(QStringLiteral("typed.csv"));
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(c.bytes);
      file.close();
      BillOfMaterialsWindow window;
      ModalBoxAnswerer answerer(QMessageBox::Ok);
      QVERIFY(window.openFile(path));
      QCOMPARE(window.bill().Size(), std::size_t{1});
      QCOMPARE(answerer.boxes.size(), 1);
      QVERIFY2(answerer.boxes[0].text.contains(c.said), qPrintable(answerer.boxes[0].text));
    }
  }

  // The tax and the parties are undone as rows are; steps of the rate are one change.
  void taxAndPartiesAreUndone() {
    BillOfMaterialsWindow window;
    window.addRow(SteelTube("37"));
    const QString before = window.totalsText();
    auto* rate = window.findChild<QSpinBox*>(QStringLiteral("vatRate"));
    QVERIFY(rate);
    rate->setValue(1);
    rate->setValue(10);  // "10" typed: two steps
    window.setVat({10, false});
    window.setParties(QStringLiteral("ООО «Металл»"), QString());
    QVERIFY(window.totalsText() != before);

    window.undo();
    QCOMPARE(window.bill().Supplier(), std::string());
    QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("supplier"))->text(), QString());
    window.undo();
    QVERIFY(window.bill().Vat() == (VatSettings{10, true}));
    window.undo();
    QVERIFY(window.bill().Vat() == (VatSettings{20, true}));
    QCOMPARE(rate->value(), 20);
    QCOMPARE(window.totalsText(), before);
    QCOMPARE(window.bill().Size(), std::size_t{1});
    window.redo();
    QVERIFY(window.bill().Vat() == (VatSettings{10, true}));
  }

  // Every header is whole, the price's too once it says "без НДС".
  void headersAreWhole() {
    BillOfMaterialsWindow window;
    window.addRow(SteelTube("37"));
    window.setVat({20, false});
    const QHeaderView* header = window.table()->horizontalHeader();
    for (int column = 0; column < BillTableModel::kColumnCount; ++column) {
      const QString caption = window.model()->headerData(column, Qt::Horizontal).toString();
      QVERIFY2(
          window.table()->columnWidth(column) > header->fontMetrics().horizontalAdvance(caption),
          qPrintable(caption));
    }
  }

  // A new row does not wait for the autosave's delay: its write starts at the next turn of
  // the event loop, so a crash a moment later does not lose it.
  void aNewRowIsWrittenAtOnce() {
    QTemporaryDir dir;
    BillOfMaterials bill;
    bill.Add(SteelTube("37"));
    int snapshots = 0;
    AutoSaver saver(
        dir.filePath(QStringLiteral("bill.json")),
        [&] {
          ++snapshots;
          return bill;
        },
        [](const Status&) {});
    saver.saveSoon();
    QCoreApplication::processEvents();
    QCOMPARE(snapshots, 1);
    QVERIFY(saver.flush());
    QVERIFY(ReadAll(dir.filePath(QStringLiteral("bill.json"))).contains("1,45"));
  }

  // A price typed with a full stop is taken, as every page takes it, and shown grouped.
  void aPriceWithAFullStopIsTaken() {
    BillOfMaterialsWindow window;
    window.addRow(SteelTube("37"));
    const QModelIndex price = window.model()->index(0, BillTableModel::kPrice);
    QVERIFY(window.model()->setData(price, QStringLiteral("92500.50")));
    QCOMPARE(window.bill().Items()[0].inputs.pricePerTonneKopecks,
             std::optional<std::int64_t>(9'250'050));
    QCOMPARE(price.data().toString(), QStringLiteral("92\u00A0500,50"));
  }

  // In the PDF a name wraps between its words, never before its short last part: "Ст 3",
  // "АД1" stay with the word before them (joined by a no-break space).
  void pdfKeepsShortNamePartsWithTheirWord() {
    BillOfMaterials bill;
    bill.Add({PageId::RoundTube,
              "Сталь Ст 3",
              "",
              0,
              {{FieldId::l, "2,5"}, {FieldId::d1, "13"}, {FieldId::d2, "17"}},
              "40",
              8'500'000});
    bill.Add({PageId::Strip,
              "Алюминий АД1",
              "",
              0,
              {{FieldId::ll, "1"}, {FieldId::al, "40"}, {FieldId::bl, "2"}},
              "10",
              {}});
    const QString html = BillDocumentHtml(bill, QDate(2025, 3, 14));
    for (const char* kept : {"Сталь Ст\u00A03", "Алюминий\u00A0АД1"})
      QVERIFY2(html.contains(QString::fromUtf8(kept)), qPrintable(html));
  }

  // A right click in the table offers the row actions.
  void tableHasAContextMenu() {
    BillOfMaterialsWindow window;
    QCOMPARE(window.table()->contextMenuPolicy(), Qt::ActionsContextMenu);
    QStringList texts;
    for (QAction* action : window.table()->actions()) texts << action->text();
    for (const char* wanted : {"Копировать", "Удалить", "Вверх", "Вниз", "Отменить"})
      QVERIFY2(texts.contains(QString::fromUtf8(wanted)), wanted);
  }

  // A list that cannot be saved is said to be so once, with the reason, when the window closes.
  void closingUnsavedSaysItOnce() {
    BillOfMaterialsWindow window;
    window.show();
    ModalBoxAnswerer answerer(QMessageBox::Cancel);
    {
      FileSizeLimit full(1);
      window.addRow(SteelTube("37"));
      QVERIFY(!window.saveNow());
      window.close();
    }
    QCOMPARE(answerer.boxes.size(), 1);
    const QString text = answerer.boxes[0].text;
    QCOMPARE(text.count(QStringLiteral("Спецификация не сохранена")), 1);
    QVERIFY2(text.contains(QStringLiteral("Не удалось записать")), qPrintable(text));
    QVERIFY(window.isVisible());  // "Отмена" kept it open
    QVERIFY(window.saveNow());
  }

  // On a 1600×1000 screen, wherever the calculator stands: the whole frame on the screen,
  // and the window as tall as it asks whenever the screen has room.
  void placementOnALargeScreen_data() {
    QTest::addColumn<QRect>("calculator");
    QTest::newRow("wide calculator, 270 px below") << QRect(0, 0, 1100, 722);
    QTest::newRow("narrow calculator") << QRect(0, 0, 800, 722);
    QTest::newRow("calculator at the right") << QRect(700, 100, 900, 700);
    QTest::newRow("calculator low on the screen") << QRect(300, 600, 1100, 700);
  }

  void placementOnALargeScreen() {
    QFETCH(QRect, calculator);
    const QRect free(0, 0, 1600, 1000);
    const QSize wanted(1200, 500);
    const QMargins decorations(4, 30, 4, 4);
    const QRect frame = PlaceBeside(calculator, free, wanted, decorations);
    QVERIFY(free.contains(frame));
    QVERIFY(frame.height() >= wanted.height() + decorations.top() + decorations.bottom());
    QVERIFY(frame.width() >= 600);
  }

  // Wherever the calculator stands, the bill opens wholly on the screen, tall enough for its
  // table and totals.
  void opensWhollyOnTheScreen_data() {
    QTest::addColumn<QRect>("calculator");
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    QTest::newRow("wide, room below")
        << QRect(free.topLeft(), QSize(free.width() - 100, free.height() / 2 - 20));
    QTest::newRow("wide, little room below")
        << QRect(free.topLeft(), QSize(free.width() - 100, free.height() - 250));
    QTest::newRow("at the right edge") << QRect(free.right() - 300, free.top() + 40, 300, 400);
    QTest::newRow("off the bottom") << QRect(free.left(), free.bottom() - 100, 400, 300);
  }

  void opensWhollyOnTheScreen() {
    QFETCH(QRect, calculator);
    program_settings::ForgetAll();
    BillOfMaterialsWindow window;
    window.addRow(SteelTube("37"));
    window.placeBeside(calculator);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    const QString shown = QStringLiteral("%1,%2 %3×%4")
                              .arg(frame.x())
                              .arg(frame.y())
                              .arg(frame.width())
                              .arg(frame.height());
    QVERIFY2(frame.top() >= free.top() && frame.bottom() <= free.bottom(), qPrintable(shown));
    // The offscreen screen is narrower than the window's toolbar can shrink to.
    if (std::max(window.minimumSizeHint().width(), window.minimumWidth()) <= free.width())
      QVERIFY2(frame.left() >= free.left() && frame.right() <= free.right(), qPrintable(shown));
    QVERIFY(window.height() >= window.minimumSizeHint().height());
  }
};

QTEST_MAIN(BillWindowFilesTest)
#include "bill_window_files_test.moc"
