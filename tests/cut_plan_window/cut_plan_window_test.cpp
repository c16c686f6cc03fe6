/*
 * Checks a cutting-plan window built from a small bill by typing into its fields, running the
 * solve and reading back its labels, outcomes and exported files. SampleBill() feeds the tests and
 * SetHandCheckedSettings() fixes the input for those that expect exact figures, so changing either
 * moves the numbers and row numbers asserted further down. Tests that look at results or exports
 * first wait for SolveAndWait(), since a freshly opened window has only groups and settings to
 * show. Remembered program settings are the state that could pass from one test to the next, and
 * init() clears them. Checks that fail inside a shared helper do not end the calling test by
 * themselves.
 */
#include "cut_plan_window/cut_plan_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "cut_plan_window/cut_map_widget.h"
#include "cutting_plan/cut_solver.h"
#include "plan_window_common/plan_window_checks.h"
#include "qt_common/program_settings.h"
#include "support/file_size_limit.h"
#include "support/modal_box_answerer.h"
#include "support/own_home.h"
#include "support/sample_bill_rows.h"

// The "Раскрой" window as the user meets it from a bill.

namespace {

// Two groups (a tube with a row left out, and rebar) and a sphere that is not cut.
BillOfMaterials SampleBill() {
  // The order of the rows is part of the expected texts: the readable tube is row 1 and the tube
  // with the length "abc" is row 4, the numbers shown in the group's labels. Both tubes fall into
  // one group, so the bad row is reported there and does not form a group of its own.
  BillOfMaterials bill;
  bill.Add(SteelTube("1,45", "37"));
  bill.Add({PageId::Rebar, ProfileItems(PageId::Rebar)[2], "", 0, {{FieldId::la, "2,3"}}, "4", {}});
  bill.Add({PageId::Sphere, "Сталь Ст 3", "", 0, {{FieldId::dsh, "10"}}, "1", {}});
  bill.Add(SteelTube("abc", "1"));
  return bill;
}

// Stock 6000 only, kerf 2, nothing kept: the hand-checked tube of the grouping's tests.
void SetHandCheckedSettings(CutPlanWindow& window) {
  // The fields take millimetres, while the jobs built in code count tenths: 6000 here is 60'000
  // there, and a kerf of 2 is 20. The least offcut worth keeping, 10000 mm, is longer than the
  // bar, so every remainder counts as waste.
  window.stockEdit()->setText(QStringLiteral("6000"));
  window.kerfEdit()->setText(QStringLiteral("2"));
  window.trimEdit()->setText(QStringLiteral("0"));
  window.minOffcutEdit()->setText(QStringLiteral("10000"));
}

}  // namespace

// Qt Test runs the private slots in the order they are declared and calls init() before each test,
// once per data row. A slot whose name ends in _data is not a test but fills the table for the
// test of the same name.
class CutPlanWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { UseOwnHome(); }

  // Without this, the stock and kerf of an earlier solve would appear in the next window, and the
  // tests that expect the default "6000; 12000" would depend on the order of running.
  void init() { program_settings::ForgetAll(); }

  void showsTheGroupsOfTheBill() {
    CutPlanWindow window(SampleBill());
    const std::vector<BillCutGroup> groups = BillCutGroups(SampleBill());
    QCOMPARE(window.groups().size(), std::size_t{2});
    for (int i = 0; i < 2; ++i) {
      QFrame* box = GroupBox(window, i);
      QVERIFY(box);
      QCOMPARE(LabelTexts(box, QStringLiteral("title")),
               QStringList{QString::fromStdString(groups[static_cast<std::size_t>(i)].title)});
    }
    // The sphere must add no box, not even an empty one.
    QVERIFY(!GroupBox(window, 2));
    QCOMPARE(LabelTexts(GroupBox(window, 0), QStringLiteral("pieces")),
             QStringList{QStringLiteral("Детали: 1450 мм × 37 (стр. 1)")});
    const QStringList leftOut = LabelTexts(GroupBox(window, 0), QStringLiteral("leftOut"));
    QCOMPARE(leftOut.size(), 1);
    // Only the start is compared, so the wording of the reason after the colon can change without
    // breaking this test.
    QVERIFY2(leftOut[0].startsWith(QStringLiteral("Строка 4 не вошла в раскрой: ")),
             qPrintable(leftOut[0]));
    QVERIFY(LabelTexts(GroupBox(window, 1), QStringLiteral("leftOut")).isEmpty());
    QCOMPARE(window.stockEdit()->text(), QStringLiteral("6000; 12000"));
    QCOMPARE(window.kerfEdit()->text(), QStringLiteral("2"));
  }

  void solvingShowsWhatToBuy() {
    CutPlanWindow window(SampleBill());
    SetHandCheckedSettings(window);
    QVERIFY(SolveAndWait(window));
    QCOMPARE(window.statusText(), QStringLiteral("Рассчитано групп: 2"));
    const QStringList summary = LabelTexts(GroupBox(window, 0), QStringLiteral("summary"));
    QVERIFY2(summary.size() == 1,
             qPrintable(LabelTexts(GroupBox(window, 0), QString()).join('\n')));
    // 10 bars of 6 m: 110,214 kg at 85 000 руб./т (see the grouping's hand-checked tubes).
    for (const char* line : {"Купить заготовок 6000 мм: 10 шт, 110,214 кг, 9\u00A0368,19 руб",
                             "Отход: 10,6 %, 6350 мм, 11,664 кг", "План: оптимально (доказано)"}) {
      // The waste is all that does not end up in pieces, saw cuts included: 10 × 6000 − 37 × 1450
      // = 6350 mm, which is 10,6 % of 60 000 mm.
      QVERIFY2(summary[0].contains(QString::fromUtf8(line)), qPrintable(summary[0]));
    }
    // The window's numbers are the grouping's, for every group.
    const std::vector<BillCutGroup> groups = BillCutGroups(SampleBill());
    for (std::size_t i = 0; i < groups.size(); ++i) {
      const CutPlanWindow::Outcome& outcome = window.outcomes()[i];
      QVERIFY2(outcome.Ok(), outcome.Error().c_str());
      // The same settings as SetHandCheckedSettings(), in tenths of a millimetre: kerf 20, trim 0,
      // least offcut 100'000. The two must be changed together, or the window and this separate
      // calculation will plan different jobs.
      CutJob job = GroupCutJob(groups[i], {{60'000, {}}}, {20, 0, 100'000});
      Expected<CutPlan> plan = SolveCutPlan(job);
      QVERIFY(plan.Ok());
      const Expected<GroupPlan> expected = PriceGroupPlan(groups[i], job, *plan);
      QVERIFY(expected.Ok());
      QCOMPARE(outcome->grams, expected->grams);
      QCOMPARE(outcome->costKopecks, expected->costKopecks);
      QCOMPARE(outcome->wasteGrams, expected->wasteGrams);
      QCOMPARE(outcome->plan.barsUsed, expected->plan.barsUsed);
    }
    for (QPushButton* button : window.findChildren<QPushButton*>()) QVERIFY(button->isEnabled());
  }

  void cutMapDrawsEveryPattern() {
    CutPlanWindow window(SampleBill());
    SetHandCheckedSettings(window);
    QVERIFY(SolveAndWait(window));
    window.show();
    auto* map = GroupBox(window, 0)->findChild<CutMapWidget*>(QStringLiteral("cutMap"));
    QVERIFY(map);
    const std::size_t patterns = window.outcomes()[0]->plan.patterns.size();
    QVERIFY(patterns >= 1);
    // Each pattern takes two text lines plus 8 pixels, and the whole map 4 more. With a font 15
    // pixels high, two patterns need 2 × 38 + 4 = 80.
    QCOMPARE(map->sizeHint().height(),
             static_cast<int>(patterns) * (map->fontMetrics().height() * 2 + 8) + 4);
    const QImage image = map->grab().toImage();
    int pieceColoured = 0;
    int hatched = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        // The match is exact, so pixels blended at edges or under text are not counted. The
        // colours must follow those the widget paints with, or both counts drop to zero.
        const QRgb pixel = image.pixel(x, y);
        pieceColoured += pixel == qRgb(0xd6, 0xe6, 0xf5) || pixel == qRgb(0xbd, 0xd5, 0xee);
        hatched += pixel == qRgb(0xb0, 0xb0, 0xb0);
      }
    }
    QVERIFY(pieceColoured > image.width());  // the pieces fill most of every bar
    QVERIFY(hatched > 0);                    // nothing is kept, so the offcuts are waste
  }

  void settingsAreRememberedOnlyOnceAPlanRuns() {
    {
      // Each window lives in its own block and is destroyed before the next one opens, so settings
      // written on closing would be noticed as well.
      CutPlanWindow window(SampleBill());
      window.stockEdit()->setText(QStringLiteral("12000"));
    }
    {
      CutPlanWindow window(SampleBill());
      QCOMPARE(window.stockEdit()->text(), QStringLiteral("6000; 12000"));
      window.stockEdit()->setText(QStringLiteral("12000:3"));
      window.kerfEdit()->setText(QStringLiteral("3,5"));
      // Three 12 m bars give at most 3 × 8 = 24 of the 37 tubes, so this stock cannot cover the
      // bill. The settings are still expected to be remembered: what counts is that a plan was
      // run, not that every group could be cut.
      QVERIFY(SolveAndWait(window));
    }
    CutPlanWindow window(SampleBill());
    QCOMPARE(window.stockEdit()->text(), QStringLiteral("12000:3"));
    QCOMPARE(window.kerfEdit()->text(), QStringLiteral("3,5"));
  }

  // Each row spoils one field and leaves the other valid, so the expected fragment can only come
  // from the field under test.
  void badSettingsAreRefusedInRussian_data() {
    QTest::addColumn<QString>("stock");
    QTest::addColumn<QString>("kerf");
    QTest::addColumn<QString>("says");
    QTest::newRow("no stock") << ""
                              << "2"
                              << "хотя бы одну длину";
    QTest::newRow("stock in metres") << "6 м"
                                     << "2"
                                     << "«м»";
    QTest::newRow("kerf with a sign") << "6000"
                                      << "-2"
                                      << "Ширина реза";
    QTest::newRow("kerf of hundredths") << "6000"
                                        << "2,25"
                                        << "одного знака";
  }

  void badSettingsAreRefusedInRussian() {
    QFETCH(QString, stock);
    QFETCH(QString, kerf);
    QFETCH(QString, says);
    CutPlanWindow window(SampleBill());
    window.stockEdit()->setText(stock);
    window.kerfEdit()->setText(kerf);
    CheckSettingsRefused(window, says);
  }

  void cancelStopsTheSolve() {
    // A real solve of so small a bill could end before the test cancels it, so the window is given
    // another solving function, typed for the same plan, job and options.
    CutPlanWindow window(SampleBill(), nullptr, UntilCancelled<CutPlan, CutJob, SolveOptions>);
    CheckCancelStopsTheSolve(window);
  }

  // A rebar of another size makes a third group.
  void aChangedBillIsPlannedAgain() {
    CutPlanWindow window(SampleBill());
    SetHandCheckedSettings(window);
    BillOfMaterials changed = SampleBill();
    changed.Add(
        {PageId::Rebar, ProfileItems(PageId::Rebar)[3], "", 0, {{FieldId::la, "3,1"}}, "6", {}});
    // The 3 is SampleBill()'s two groups plus the new rebar.
    CheckAChangedBillIsPlannedAgain(window, changed, 3);
  }

  void exportsWriteTheCuttingCardsAndTables() {
    CutPlanWindow window(SampleBill());
    SetHandCheckedSettings(window);
    QVERIFY(SolveAndWait(window));
    QTemporaryDir dir;
    const QString title = QString::fromStdString(window.groups()[0].title);

    const QString pdf = dir.filePath(QStringLiteral("Раскрой.pdf"));
    QVERIFY(window.exportPdf(pdf));
    const QString text = PdfText(pdf);
    // Four tubes with a cut after each leave 6000 − 4 × 1450 − 4 × 2 = 192 mm, marked as waste
    // because it is below the least offcut.
    for (const QString& expected :
         {QStringLiteral("Карта раскроя"), QStringLiteral("Взять заготовок: 6000 мм × 10 шт"),
          QStringLiteral("Ширина реза: 2 мм"), QStringLiteral("Заготовка 6000 мм"),
          QStringLiteral("Детали, мм: 1450 × 4; остаток 192 мм (отход)"),
          QStringLiteral("110,214 кг")}) {
      QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral("\n") + text));
    }
    // A long title may be broken across lines in the PDF, so only its beginning is looked for.
    QVERIFY2(text.contains(title.left(20)), qPrintable(text));

    const QString csv = dir.filePath(QStringLiteral("Раскрой.csv"));
    QVERIFY(window.exportCsv(csv));
    QFile csvFile(csv);
    QVERIFY(csvFile.open(QIODevice::ReadOnly));
    const QString table = QString::fromUtf8(csvFile.readAll());
    QVERIFY(table.contains(title));
    QVERIFY(table.contains(
        QStringLiteral("Купить заготовок 6000 мм: 10 шт, 110,214 кг, 9\u00A0368,19 руб")));
    QVERIFY(table.contains(QStringLiteral("Заготовка, мм")));

    const QString xlsx = dir.filePath(QStringLiteral("Раскрой.xlsx"));
    QVERIFY(window.exportXlsx(xlsx));
    QFile book(xlsx);
    QVERIFY(book.open(QIODevice::ReadOnly));
    // An .xlsx file is a ZIP package, which starts with these two letters; the cells themselves
    // are not checked here.
    QCOMPARE(book.read(2), QByteArray("PK"));
    QVERIFY(window.statusText().contains(QStringLiteral("Выгружено")));
  }

  void aFailedExportSaysWhyAndLeavesTheOldFile() {
    CutPlanWindow window(SampleBill());
    SetHandCheckedSettings(window);
    QTemporaryDir dir;
    CheckAFailedExportSaysWhy(window, dir.filePath(QStringLiteral("нет/Раскрой.pdf")));
    // A failed QVERIFY inside the helper returns only from the helper, so the test has to stop
    // itself here.
    if (QTest::currentTestFailed()) return;
    // Replacing a file either writes it whole or leaves it: no temporary file is left beside.
    const QString pdf = dir.filePath(QStringLiteral("Раскрой.pdf"));
    QVERIFY(window.exportPdf(pdf));
    // Hidden files are listed too, so a temporary file with a leading dot would also be found.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Раскрой.pdf")});
  }

  // "6000:11" holds for each group, or, when asked, for the whole bill: the tube takes 10
  // bars, so the rebar (4 × 2,3 m, two bars) finds one left and cannot be cut.
  void stockInHandPerGroupOrForTheWholeBill() {
    for (const bool shared : {false, true}) {
      CutPlanWindow window(SampleBill());
      SetHandCheckedSettings(window);
      window.stockEdit()->setText(QStringLiteral("6000:11"));
      // Set on both passes, because init() does not run between them and the first solve may have
      // left remembered settings.
      window.sharedStockBox()->setChecked(shared);
      QVERIFY(SolveAndWait(window));
      std::int64_t bars = 0;
      for (const GroupPlan& plan : window.plans())
        for (const StockPurchase& purchase : plan.purchases) bars += purchase.bars;
      if (shared) {
        QCOMPARE(window.plans().size(), std::size_t{1});
        QVERIFY(bars <= 11);
        // The group that could not be cut keeps its place in outcomes(), with an error, but is
        // absent from plans().
        QVERIFY(!window.outcomes().at(1).Error().empty());
      } else {
        QCOMPARE(window.plans().size(), std::size_t{2});
        // Ten bars for the tube and two for the rebar exceed the 11 in hand, which is possible
        // only when each group has its own count.
        QCOMPARE(bars, 12);
      }
    }
  }

  // A nearly full disk: every export is refused with the reason and the old file stays.
  void aFullDiskLeavesEveryOldFile_data() {
    QTest::addColumn<QString>("suffix");
    QTest::newRow("cards") << "pdf";
    QTest::newRow("Excel") << "xlsx";
    QTest::newRow("CSV") << "csv";
  }

  void aFullDiskLeavesEveryOldFile() {
    QFETCH(QString, suffix);
    CutPlanWindow window(SampleBill());
    SetHandCheckedSettings(window);
    QVERIFY(SolveAndWait(window));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Раскрой.") + suffix);
    const auto write = [&] {
      if (suffix == QLatin1String("pdf")) return window.exportPdf(path);
      if (suffix == QLatin1String("xlsx")) return window.exportXlsx(path);
      return window.exportCsv(path);
    };
    QVERIFY(write());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    // Opening a QFile that is already open fails, so it is closed before each later open, which
    // then reads from the start.
    file.close();
    QVERIFY(QFile::resize(path, before.size() - 1));  // an old file that differs from the new
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray old = file.readAll();
    file.close();

    // Must exist before the export, since a modal box would otherwise hold up write() waiting for
    // a click.
    ModalBoxAnswerer answerer(QMessageBox::Ok);
    bool written = true;
    {
      // Half the finished size lets writing begin and then fail midway. The block ends the limit
      // before the test goes on.
      FileSizeLimit nearlyFull(static_cast<rlim_t>(before.size() / 2));
      written = write();
    }
    QVERIFY(!written);
    QCOMPARE(answerer.boxes.size(), 1);
    QVERIFY2(answerer.boxes[0].text.contains(QStringLiteral("Не удалось записать")),
             qPrintable(answerer.boxes[0].text));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
  }
};

// The class with Q_OBJECT is declared in this .cpp, so its generated .moc has to be included after
// it.
QTEST_MAIN(CutPlanWindowTest)
#include "cut_plan_window_test.moc"
