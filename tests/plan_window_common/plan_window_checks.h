#pragma once

// What both plan windows do alike, each check written once and run by each window's test on
// its own window: finding the groups' panels, solving, cancelling, refusing bad settings,
// solving again for a changed bill and never exporting a plan older than the bill. A failed
// check ends the test that ran it (see QTest::currentTestFailed).

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <string>
#include <thread>

#include "foundation/expected.h"
#include "qt_common/program_settings.h"
#include "support/modal_box_answerer.h"

inline QStringList LabelTexts(QWidget* box, const QString& name) {
  QStringList texts;
  for (QLabel* label : box->findChildren<QLabel*>(name)) texts << label->text();
  return texts;
}

inline QFrame* GroupBox(QWidget& window, int group) {
  return window.findChild<QFrame*>(QStringLiteral("group%1").arg(group));
}

template <class Window>
bool SolveAndWait(Window& window) {
  QSignalSpy finished(&window, &Window::solveFinished);
  if (!window.solve()) return false;
  return finished.wait(120'000);
}

// The text of a PDF as pdftotext lays it out.
inline QString PdfText(const QString& path) {
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), path, QStringLiteral("-")});
  if (!pdftotext.waitForFinished(30'000)) return {};
  return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// A solver that only ends when cancelled, so cancelling is tested without a race.
template <class Plan, class Job, class Options>
Expected<Plan> UntilCancelled(const Job&, const Options& options) {
  while (!options.cancel->load()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return Fail("Расчёт раскроя прерван");
}

// `window` solves with UntilCancelled: the progress dialog shows after a moment, names the
// group, and its "Отмена" ends the run with every group cancelled and nothing to export.
template <class Window>
void CheckCancelStopsTheSolve(Window& window) {
  window.show();
  QSignalSpy finished(&window, &Window::solveFinished);
  QVERIFY(window.solve());
  QVERIFY(window.solving());
  QProgressDialog* progress = window.progressDialog();
  QVERIFY(progress);
  QVERIFY(!progress->isVisible());  // not for a moment's work
  QTRY_VERIFY_WITH_TIMEOUT(progress->isVisible(), 5000);
  QVERIFY(progress->labelText().contains(QString::fromStdString(window.groups()[0].title)));
  QPushButton* cancel = progress->findChild<QPushButton*>();
  QVERIFY(cancel);
  QCOMPARE(cancel->text(), QStringLiteral("Отмена"));
  cancel->click();
  QVERIFY(finished.wait(10'000));
  QCOMPARE(window.statusText(), QStringLiteral("Расчёт отменён"));
  QCOMPARE(window.outcomes().size(), window.groups().size());
  for (const typename Window::Outcome& outcome : window.outcomes()) {
    QVERIFY(!outcome);
    QCOMPARE(outcome.Error(), std::string("Расчёт отменён"));
  }
  QVERIFY(window.plans().empty());
  QVERIFY(!window.progressDialog());
  QVERIFY(window.solveButton()->isEnabled());
}

// The settings typed into `window` are refused with a box that `says` why, before any run
// and before anything is remembered.
template <class Window>
void CheckSettingsRefused(Window& window, const QString& says) {
  window.show();
  ModalBoxAnswerer answerer;
  QVERIFY(!window.solve());
  QCOMPARE(answerer.boxes.size(), 1);
  QVERIFY2(answerer.boxes[0].text.contains(says), qPrintable(answerer.boxes[0].text));
  QVERIFY(!window.solving());
  QVERIFY(!program_settings::AnythingRemembered());
}

// A changed bill drops the plan at once, refuses to export the old one, and plans the new
// rows: `changed` has `groups` groups, every one of which gets a plan.
template <class Window, class Bill>
void CheckAChangedBillIsPlannedAgain(Window& window, const Bill& changed, std::size_t groups) {
  window.show();
  QVERIFY(SolveAndWait(window));
  QVERIFY(!window.plans().empty());
  QSignalSpy finished(&window, &Window::solveFinished);
  window.setBill(changed);
  QVERIFY(window.planOutdated());
  QVERIFY(window.plans().empty());
  {
    ModalBoxAnswerer answerer;
    QTemporaryDir dir;
    const QString old = dir.filePath(QStringLiteral("old.csv"));
    QVERIFY(!window.exportCsv(old));  // never the old plan
    QCOMPARE(answerer.boxes.size(), 1);
    QVERIFY2(answerer.boxes[0].text.contains(QStringLiteral("спецификация изменилась")),
             qPrintable(answerer.boxes[0].text));
    QVERIFY(!QFile::exists(old));
  }
  // The new plan may be made while the box is open.
  if (finished.isEmpty()) QVERIFY(finished.wait(120'000));
  QVERIFY(!window.planOutdated());
  QCOMPARE(window.groups().size(), groups);
  QCOMPARE(window.plans().size(), groups);
  QVERIFY(window.statusText().startsWith(QStringLiteral("Спецификация изменилась")));
}

// An export to a folder that is not there says so once, naming the file, and writes nothing.
template <class Window>
void CheckAFailedExportSaysWhy(Window& window, const QString& missing) {
  QVERIFY(SolveAndWait(window));
  window.show();
  ModalBoxAnswerer answerer;
  QVERIFY(!window.exportPdf(missing));
  QCOMPARE(answerer.boxes.size(), 1);
  // Said once: the writer's words alone, naming the file.
  QVERIFY2(
      answerer.boxes[0].text.startsWith(QStringLiteral("Не удалось записать файл «") + missing),
      qPrintable(answerer.boxes[0].text));
  QVERIFY(!QFile::exists(missing));
}
