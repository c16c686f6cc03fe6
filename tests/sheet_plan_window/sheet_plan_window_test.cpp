/*
 * Drives the sheet plan window through its form, group boxes and export methods, and checks the
 * Russian texts it shows and the files it writes. Nearly all tests build their own window from the
 * five rows of SampleBill, change a field if needed, run SolveAndWait and then find labels by
 * object name inside a group's box. Stored settings are the state tests could share, so they are
 * cleared before each one. Exports go to temporary folders, and a ModalBoxAnswerer has to exist
 * before an export that will open a message box.
 */
#include "sheet_plan_window/sheet_plan_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "bill_sheets/sheet_group_exports.h"
#include "bill_sheets/sheet_sizes.h"
#include "plan_window_common/plan_window_checks.h"
#include "qt_common/program_settings.h"
#include "sheet_cutting/sheet_solver.h"
#include "sheet_plan_window/sheet_map_widget.h"
#include "sheet_plan_window/sheet_plan_settings.h"
#include "support/modal_box_answerer.h"
#include "support/own_home.h"
#include "support/sample_bill_rows.h"

// The "Раскрой листа" window as the user meets it from a bill.

namespace {

// Two groups (6 mm steel with a row left out, 1,5 mm aluminium) and a tube that is not a sheet.
BillOfMaterials SampleBill() {
  // Row order matters: the window numbers rows from 1 over the whole bill, tube included. The 6 mm
  // steel group therefore holds rows 1 and 4 and reports row 5, whose width "abc" is no number. A
  // row inserted here shifts the "стр. 4" and "Строка 5" that the tests expect.
  BillOfMaterials bill;
  bill.Add(Sheet("Сталь Ст 3", "1,2", "800", "6", "3"));
  bill.Add({PageId::RoundTube,
            "Сталь Ст 3",
            "",
            0,
            {{FieldId::l, "2"}, {FieldId::d1, "10"}, {FieldId::d2, "20"}},
            "1",
            {}});
  bill.Add(Sheet("Алюминий АД1", "1", "500", "1,5", "2"));
  bill.Add(Sheet("Сталь Ст 3", "0,6", "400", "6", "5"));
  bill.Add(Sheet("Сталь Ст 3", "0,6", "abc", "6", "1"));
  return bill;
}

// The drawings a DXF export of the window's plans to `dxf` writes: one a group.
std::vector<std::string> DrawingPaths(const SheetPlanWindow& window, const QString& dxf) {
  // The names come from the window's plans, so the tests call this after a solve. The path is
  // turned into file name bytes first, because the function works on std::string.
  return SheetGroupDxfPaths(window.plans(), QFile::encodeName(dxf).toStdString());
}

// A file that cannot be opened gives an empty array, so a missing export fails at the caller's
// check of its contents.
QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class SheetPlanWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this once, ahead of init() and the first window, so that the redirected home is
  // in place before a setting is read.
  void initTestCase() { UseOwnHome(); }

  // Qt Test calls this before each test function and each data row. Without it the kerf of 3,5
  // stored by the settings test could reach the export test, which expects "Ширина реза: 2 мм".
  void init() { program_settings::ForgetAll(); }

  void showsTheGroupsOfTheBill() {
    SheetPlanWindow window(SampleBill());
    // Five rows make two groups: the tube joins none, and the row with the bad width adds none of
    // its own.
    QCOMPARE(window.groups().size(), std::size_t{2});
    QCOMPARE(LabelTexts(GroupBox(window, 0), QStringLiteral("title")),
             QStringList{QStringLiteral("Лист 6 мм, Сталь Ст 3")});
    QCOMPARE(LabelTexts(GroupBox(window, 1), QStringLiteral("title")),
             QStringList{QStringLiteral("Лист 1,5 мм, Алюминий АД1")});
    // Index 2 is one past the last group, and a null box shows that the tube got no box either.
    QVERIFY(!GroupBox(window, 2));
    // Lengths are typed in metres and shown in millimetres beside the width: "1,2" with "800"
    // becomes 1200 × 800. Each size ends with the bill row it came from.
    QCOMPARE(LabelTexts(GroupBox(window, 0), QStringLiteral("parts")),
             QStringList{QStringLiteral("Детали (длина × ширина, мм): 1200 × 800 — 3 шт (стр. 1); "
                                        "600 × 400 — 5 шт (стр. 4)")});
    // Only the start is compared, up to the colon; the reason that follows may be reworded without
    // breaking this test.
    const QStringList leftOut = LabelTexts(GroupBox(window, 0), QStringLiteral("leftOut"));
    QCOMPARE(leftOut.size(), 1);
    QVERIFY2(leftOut[0].startsWith(QStringLiteral("Строка 5 не вошла в раскрой: ")),
             qPrintable(leftOut[0]));
    // Each thickness offers the sizes that thickness is sold in until the user types others.
    for (const BillSheetGroup& group : window.groups()) {
      // The form's fields are keyed by the thickness as typed ("1,5"), while the default sizes are
      // looked up by the numeric thickness, counted in tenths of a millimetre.
      QLineEdit* sizes = window.settingsForm()->sizesEdit(group.thicknessText);
      QVERIFY(sizes);
      QCOMPARE(sizes->text(),
               QString::fromStdString(SheetSizesText(DefaultSheetSizes(group.thickness))));
    }
    QVERIFY(window.statusText().contains(QStringLiteral("Групп для раскроя: 2")));
  }

  void solvingShowsWhatToBuyAndTheMaps() {
    SheetPlanWindow window(SampleBill());
    window.show();
    QVERIFY(SolveAndWait(window));
    QCOMPARE(window.statusText(), QStringLiteral("Рассчитано групп: 2"));
    // Grouped afresh from a second copy of the bill, so the expected figures owe nothing to the
    // window. Index i must mean the same group in both lists.
    const std::vector<BillSheetGroup> groups = BillSheetGroups(SampleBill());
    for (std::size_t i = 0; i < groups.size(); ++i) {
      const SheetPlanWindow::Outcome& outcome = window.outcomes()[i];
      QVERIFY2(outcome.Ok(), outcome.Error().c_str());
      // The window's numbers are those of the same job solved and priced without it.
      const SheetPlanChoices choices = *window.settingsForm()->read();
      // The sizes are keyed by the thickness text, here "6" and "1,5". at() throws if the form
      // returned no entry for a group, instead of quietly solving with an empty list of sheets.
      SheetJob job = SheetGroupJob(groups[i], choices.sizesByThickness.at(groups[i].thicknessText),
                                   choices.settings, choices.mayRotate);
      Expected<SheetPlan> plan = SolveSheetPlan(job);
      QVERIFY(plan.Ok());
      const Expected<SheetGroupPlan> expected = PriceSheetGroupPlan(groups[i], job, *plan);
      QVERIFY(expected.Ok());
      // Exact equality holds only if two separate solves of one job end in the same figures, so a
      // solver whose result varied from run to run would fail here.
      QCOMPARE(outcome->grams, expected->grams);
      QCOMPARE(outcome->costKopecks, expected->costKopecks);
      QCOMPARE(outcome->wasteGrams, expected->wasteGrams);
      QCOMPARE(outcome->plan.sheetsUsed, expected->plan.sheetsUsed);

      QFrame* box = GroupBox(window, static_cast<int>(i));
      const QStringList summary = LabelTexts(box, QStringLiteral("summary"));
      QCOMPARE(summary.size(), 1);
      QVERIFY2(summary[0].startsWith(QStringLiteral("Купить листов ")), qPrintable(summary[0]));
      for (const char* line : {"Всего: ", "Отход: ", "Деловой остаток: ", "План: "})
        QVERIFY2(summary[0].contains(QString::fromUtf8(line)), qPrintable(summary[0]));

      auto* map = box->findChild<SheetMapWidget*>(QStringLiteral("sheetMap"));
      QVERIFY(map);
      // The map draws one rectangle per cutting pattern; the number of sheets to buy is a figure
      // of its own, compared above.
      QCOMPARE(map->sheetRects().size(), outcome->plan.patterns.size());
      const QImage image = map->grab().toImage();
      int partColoured = 0;
      int cutColoured = 0;
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
          const QRgb pixel = image.pixel(x, y);
          // Colours are matched exactly, so pixels blended at an edge do not count. The two blues
          // both count as part fill and the red as cuts; a change of the widget's palette has to
          // be repeated here.
          partColoured += pixel == qRgb(0xd6, 0xe6, 0xf5) || pixel == qRgb(0xbd, 0xd5, 0xee);
          cutColoured += pixel == qRgb(0xc0, 0x39, 0x2b);
        }
      }
      // More part pixels than the image is wide means more than a line one pixel high could give,
      // so parts must be filled areas. Cuts are thin, so a single exact pixel is enough for them.
      QVERIFY(partColoured > image.width());
      QVERIFY(cutColoured > 0);
    }
    // The search covers the whole widget tree, so a button added anywhere in the window also has
    // to be enabled once every group is solved.
    for (QPushButton* button : window.findChildren<QPushButton*>()) QVERIFY(button->isEnabled());
  }

  // Uses three windows in turn, each of the first two destroyed at the end of its scope before the
  // next is built. The first changes the kerf without solving, the second must still see the
  // default and then solves with new values, and the third must find those values.
  void settingsAreRememberedOnlyOnceAPlanRuns() {
    {
      SheetPlanWindow window(SampleBill());
      window.settingsForm()->kerfEdit()->setText(QStringLiteral("4"));
    }
    {
      SheetPlanWindow window(SampleBill());
      // The 4 typed into the first window is gone, as no plan was run with it; 2 is the default
      // kerf.
      QCOMPARE(window.settingsForm()->kerfEdit()->text(), QStringLiteral("2"));
      window.settingsForm()->kerfEdit()->setText(QStringLiteral("3,5"));
      window.settingsForm()->sizesEdit("6")->setText(QStringLiteral("2000×6000:2"));
      window.settingsForm()->sizesEdit("1,5")->setText(QStringLiteral("1000×2000"));
      window.settingsForm()->keepEdit()->setText(QStringLiteral("0"));
      window.settingsForm()->rotateBox()->setChecked(false);
      // The first entry of the box stands for two stages, as the solved job and the reopened form
      // confirm below.
      window.settingsForm()->stagesBox()->setCurrentIndex(0);
      QVERIFY(SolveAndWait(window));
      // The outcome carries the job it was solved from, which shows that the choices reached the
      // solver and not just the form.
      QVERIFY(!window.outcomes()[0]->job.parts[0].mayRotate);
      QCOMPARE(window.outcomes()[0]->job.settings.stages, 2);
    }
    SheetPlanWindow window(SampleBill());
    QCOMPARE(window.settingsForm()->kerfEdit()->text(), QStringLiteral("3,5"));
    QCOMPARE(window.settingsForm()->sizesEdit("6")->text(), QStringLiteral("2000×6000:2"));
    QCOMPARE(window.settingsForm()->keepEdit()->text(), QStringLiteral("0"));
    QVERIFY(!window.settingsForm()->rotateBox()->isChecked());
    // Compared by the entry's data instead of its index, so the check is on the stage count
    // itself.
    QCOMPARE(window.settingsForm()->stagesBox()->currentData().toInt(), 2);
    QCOMPARE(window.settingsForm()->sizesEdit("1,5")->text(), QStringLiteral("1000×2000"));
    // A thickness never shown keeps its usual sizes.
    BillOfMaterials other;
    // 25 mm occurs in none of the windows above, so there is no stored entry for it. The expected
    // sizes are asked for with 250, the same thickness in tenths of a millimetre.
    other.Add(Sheet("Сталь Ст 3", "1", "500", "25", "1"));
    SheetPlanWindow thick(other);
    QCOMPARE(thick.settingsForm()->sizesEdit("25")->text(),
             QString::fromStdString(SheetSizesText(DefaultSheetSizes(250))));
  }

  // Each row spoils one field and leaves the other two valid, so the refusal can come from that
  // field alone. The last column is a piece of the expected message: a field's name, or the bad
  // text quoted back.
  void badSettingsAreRefusedInRussian_data() {
    QTest::addColumn<QString>("sizes");
    QTest::addColumn<QString>("kerf");
    QTest::addColumn<QString>("keep");
    QTest::addColumn<QString>("says");
    QTest::newRow("no sizes") << ""
                              << "2"
                              << "0"
                              << "Листы 6 мм: Укажите хотя бы один размер";
    QTest::newRow("one side") << "1500"
                              << "2"
                              << "0"
                              << "«1500»";
    QTest::newRow("kerf with a sign") << "1500×3000"
                                      << "-2"
                                      << "0"
                                      << "Ширина реза";
    // A lone "0" is accepted as a remnant size, as the other rows and the settings test show, but
    // a lone "300" is refused: a size other than zero needs both sides.
    QTest::newRow("keep of one side") << "1500×3000"
                                      << "2"
                                      << "300"
                                      << "Деловой остаток";
  }

  void badSettingsAreRefusedInRussian() {
    QFETCH(QString, sizes);
    QFETCH(QString, kerf);
    QFETCH(QString, keep);
    QFETCH(QString, says);
    SheetPlanWindow window(SampleBill());
    // Only the 6 mm field is overwritten; the 1,5 mm one keeps its default sizes and cannot cause
    // the refusal.
    window.settingsForm()->sizesEdit("6")->setText(sizes);
    window.settingsForm()->kerfEdit()->setText(kerf);
    window.settingsForm()->keepEdit()->setText(keep);
    CheckSettingsRefused(window, says);
  }

  // A part larger than every sheet is named; a group with no part that fits says so.
  void partsThatFitNoSheetAreNamed() {
    SheetPlanWindow window(SampleBill());
    // The part of 1200 × 800 exceeds 1000 in either orientation, while 600 × 400 fits, so this
    // group still gets a plan and names row 1 in its summary.
    window.settingsForm()->sizesEdit("6")->setText(QStringLiteral("1000×1000"));
    // The group's one part is 1000 × 500, too large for 300 × 300 either way, so the group ends
    // with an error and no plan. That makes the status count 1 of 2.
    window.settingsForm()->sizesEdit("1,5")->setText(QStringLiteral("300×300"));
    QVERIFY(SolveAndWait(window));
    const QStringList summary = LabelTexts(GroupBox(window, 0), QStringLiteral("summary"));
    QCOMPARE(summary.size(), 1);
    QVERIFY2(
        summary[0].contains(QStringLiteral(
            "Строка 1 не вошла в раскрой: деталь 1200 × 800 мм не помещается ни на один лист")),
        qPrintable(summary[0]));
    QCOMPARE(
        LabelTexts(GroupBox(window, 1), QStringLiteral("error")),
        QStringList{QStringLiteral("Ни одна деталь группы не помещается на листы 300×300 мм")});
    QCOMPARE(window.statusText(), QStringLiteral("Рассчитано групп: 1 из 2"));
  }

  // A kerf that leaves no part room beside its cut on any sheet: each group says so in
  // Russian, in place of a plan and its maps.
  void aKerfWiderThanLeavesRoomIsEachGroupsError() {
    SheetPlanWindow window(SampleBill());
    // Sheet sizes stay at their defaults, so it is the kerf that leaves no room. The error must
    // blame the kerf and not the sheets, unlike the message in the test above.
    window.settingsForm()->kerfEdit()->setText(QStringLiteral("1500"));
    QVERIFY(SolveAndWait(window));
    for (int group = 0; group < static_cast<int>(window.groups().size()); ++group) {
      QCOMPARE(LabelTexts(GroupBox(window, group), QStringLiteral("error")),
               QStringList{QStringLiteral(
                   "Ширина реза 1500 мм не оставляет места деталям: ни одна деталь вместе с резом "
                   "не помещается ни на один лист")});
      QVERIFY(!GroupBox(window, group)->findChild<QWidget*>(QStringLiteral("sheetMap")));
    }
  }

  void cancelStopsTheSolve() {
    // The third argument is the solve function the window is to run, so the test can hand it one
    // that suits a check of cancelling in place of the usual solver.
    SheetPlanWindow window(SampleBill(), nullptr,
                           UntilCancelled<SheetPlan, SheetJob, SolveOptions>);
    CheckCancelStopsTheSolve(window);
  }

  void exportsWriteCardsTablesAndDrawings() {
    SheetPlanWindow window(SampleBill());
    // The exports below write the solved plans, so the solve comes first and must succeed for both
    // groups.
    QVERIFY(SolveAndWait(window));
    QTemporaryDir dir;

    const QString pdf = dir.filePath(QStringLiteral("Раскрой листа.pdf"));
    QVERIFY(window.exportPdf(pdf));
    const QString text = PdfText(pdf);
    // Looks for both groups and for the default kerf. On failure the whole extracted text is
    // printed, since the missing phrase alone would tell little.
    for (const QString& expected :
         {QStringLiteral("Карта раскроя листа №1"), QStringLiteral("Лист 6 мм, Сталь Ст 3"),
          QStringLiteral("Лист 1,5 мм, Алюминий АД1"), QStringLiteral("Резы по порядку"),
          QStringLiteral("Ширина реза: 2 мм")}) {
      QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral("\n") + text));
    }

    const QString csv = dir.filePath(QStringLiteral("Раскрой листа.csv"));
    QVERIFY(window.exportCsv(csv));
    const QString table = QString::fromUtf8(FileBytes(csv));
    QVERIFY(table.contains(QStringLiteral("Лист 6 мм, Сталь Ст 3")));
    QVERIFY(table.contains(QStringLiteral("Купить листов ")));
    QVERIFY(table.contains(QStringLiteral("Схемы раскроя")));

    const QString xlsx = dir.filePath(QStringLiteral("Раскрой листа.xlsx"));
    QVERIFY(window.exportXlsx(xlsx));
    // An xlsx workbook is a zip archive, and zip files begin with the bytes "PK".
    QCOMPARE(FileBytes(xlsx).left(2), QByteArray("PK"));

    // A drawing per group, each named after its group.
    const QString dxf = dir.filePath(QStringLiteral("Раскрой листа.dxf"));
    QVERIFY(window.exportDxf(dxf));
    const std::vector<std::string> paths = DrawingPaths(window, dxf);
    QCOMPARE(paths.size(), std::size_t{2});
    // The group's title goes between the chosen name and its extension: "Раскрой листа.dxf"
    // becomes "Раскрой листа — Лист 1,5 мм, Алюминий АД1.dxf".
    QCOMPARE(QString::fromStdString(paths[1]),
             dir.filePath(QStringLiteral("Раскрой листа — Лист 1,5 мм, Алюминий АД1.dxf")));
    for (const std::string& path : paths) {
      const QByteArray drawing = FileBytes(QString::fromStdString(path));
      // A text DXF is made of SECTION blocks and closes with EOF, so finding both shows that the
      // drawing was written to its end.
      QVERIFY2(drawing.contains("SECTION") && drawing.contains("EOF"), path.c_str());
    }
    // The status names what was written: not the name chosen, which no file has.
    QVERIFY(!QFile::exists(dxf));
    QCOMPARE(window.statusText(), QStringLiteral("Выгружено файлов: 2, в папку %1")
                                      .arg(QDir::toNativeSeparators(dir.path())));
  }

  // Drawings written before one that fails are named, so that none is there unsaid.
  void aDxfExportThatFailsHalfWayNamesTheDrawingsWritten() {
    SheetPlanWindow window(SampleBill());
    QVERIFY(SolveAndWait(window));
    window.show();
    QTemporaryDir dir;
    const QString dxf = dir.filePath(QStringLiteral("Раскрой листа.dxf"));
    const std::vector<std::string> paths = DrawingPaths(window, dxf);
    QCOMPARE(paths.size(), std::size_t{2});
    // A folder now occupies the second drawing's name, so opening a file there fails. The first
    // drawing comes earlier in the list and is written before the failure.
    QVERIFY(QDir().mkpath(QString::fromStdString(paths[1])));  // the second cannot be a file
    // Must be alive before the export starts: the warning box is modal, and the call would not
    // return until someone answered it.
    ModalBoxAnswerer answerer;
    QVERIFY(!window.exportDxf(dxf));
    QVERIFY(QFile::exists(QString::fromStdString(paths[0])));
    QCOMPARE(answerer.boxes.size(), 1);
    const QString said = answerer.boxes[0].text;
    QVERIFY2(said.startsWith(QStringLiteral("Не удалось записать файл «") +
                             QString::fromStdString(paths[1])),
             qPrintable(said));
    QVERIFY2(said.endsWith(QStringLiteral("; уже записаны: «") + QString::fromStdString(paths[0]) +
                           QStringLiteral("»")),
             qPrintable(said));
    // A partial export must not leave the status line claiming success.
    QVERIFY(!window.statusText().contains(QStringLiteral("Выгружено")));
  }

  // A read-only drawing among those an export writes is replaced only when the user says yes,
  // and stays read-only; on no it is left as it was, with no warning after the answer.
  void aReadOnlyDrawingIsReplacedOnlyOnYes() {
    SheetPlanWindow window(SampleBill());
    QVERIFY(SolveAndWait(window));
    window.show();
    QTemporaryDir dir;
    const QString dxf = dir.filePath(QStringLiteral("Раскрой листа.dxf"));
    const std::vector<std::string> paths = DrawingPaths(window, dxf);
    QCOMPARE(paths.size(), std::size_t{2});
    const QString guarded = QString::fromStdString(paths[1]);
    {
      QFile file(guarded);
      QVERIFY(file.open(QIODevice::WriteOnly));
      // This marker differs from anything a drawing holds, so comparing with it tells whether the
      // file was replaced.
      file.write("kept");
    }
    const QFileDevice::Permissions readOnly =
        QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QVERIFY(QFile::setPermissions(guarded, readOnly));
    // QFile::permissions also reports what the current user may do, which depends on who runs the
    // test. Those bits are masked out so that the result can equal the owner, group and other bits
    // set above.
    const auto mode = [&guarded] {
      return QFile::permissions(guarded) &
             ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    };
    // No has to come first: Yes replaces the contents, after which the "kept" check for No could
    // not hold. The checks compare two booleans, so one line covers both answers.
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
      // A new answerer for each round starts with an empty list, so the count of one box applies
      // to this export alone.
      ModalBoxAnswerer answerer(answer);
      QCOMPARE(window.exportDxf(dxf), answer == QMessageBox::Yes);
      QCOMPARE(answerer.boxes.size(), 1);
      QCOMPARE(answerer.boxes[0].buttons, QMessageBox::Yes | QMessageBox::No);
      QVERIFY2(answerer.boxes[0].text.startsWith(
                   QStringLiteral("Файл «%1» только для чтения. Заменить его?")
                       .arg(QDir::toNativeSeparators(guarded))),
               qPrintable(answerer.boxes[0].text));
      QCOMPARE(FileBytes(guarded) == "kept", answer == QMessageBox::No);
      // Checked after both answers: a replaced drawing has to get its read-only mode back.
      QCOMPARE(mode(), readOnly);
      // What was and was not written, without a warning box after the answer.
      QCOMPARE(window.statusText().startsWith(
                   QStringLiteral("Не удалось записать файл «%1»: файл только для чтения; уже "
                                  "записаны: «%2»")
                       .arg(guarded, QString::fromStdString(paths[0]))),
               answer == QMessageBox::No);
    }
    QVERIFY(FileBytes(guarded).contains("SECTION"));
    // The two drawings must be all that is left. Hidden files are counted too, so a temporary file
    // left behind under a dotted name would show.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
  }

  void aFailedExportSaysWhyAndLeavesNoFile() {
    SheetPlanWindow window(SampleBill());
    QTemporaryDir dir;
    // The folder "нет" does not exist inside the temporary one, so the file cannot be created.
    CheckAFailedExportSaysWhy(window, dir.filePath(QStringLiteral("нет/Раскрой листа.pdf")));
  }

  // A third thickness is planned with the sheets it is sold in.
  void aChangedBillIsPlannedAgain() {
    SheetPlanWindow window(SampleBill());
    BillOfMaterials changed = SampleBill();
    // 10 mm is a thickness the sample lacks, so the changed bill has three groups, the count
    // passed on to the shared check.
    changed.Add(Sheet("Сталь Ст 3", "2", "1000", "10", "1"));
    CheckAChangedBillIsPlannedAgain(window, changed, 3);
    // A failed check inside the helper returns from the helper only, so this function has to stop
    // itself before it looks at a window that may not have been planned again.
    if (QTest::currentTestFailed()) return;
    QVERIFY(window.settingsForm()->sizesEdit("10"));
  }
};

// Supplies main() with the application object that widgets need. The .moc file is included below
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(SheetPlanWindowTest)
#include "sheet_plan_window_test.moc"
