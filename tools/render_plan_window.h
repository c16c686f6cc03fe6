#pragma once

// What render_cut_plan and render_sheet_plan do alike: open a plan window for a sample bill with
// the default settings, solve it, and write the window's picture and the plan's cutting cards.

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>
#include <string>

#include "bill_of_materials/bill.h"
#include "qt_common/program_settings.h"
#include "window_shell/visual_style.h"

// `writeCards(plans, path)` writes the cutting cards of the window's plans.
template <class Window, class WriteCards>
int RenderPlanWindow(int argc, char** argv, const char* tool, BillOfMaterials (*sampleBill)(),
                     QSize size, const char* pictureName, const char* cardsName,
                     WriteCards writeCards) {
  QApplication application(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", tool);
    return 2;
  }
  const QDir output(args[1]);
  if (!output.mkpath(".")) {
    std::fprintf(stderr, "cannot create %s\n", qPrintable(args[1]));
    return 1;
  }
  ApplyVisualStyle(kVisualStyleName);
  // The defaults, whatever this user last ran, and the user's own settings left alone.
  QStandardPaths::setTestModeEnabled(true);
  program_settings::ForgetAll();

  Window window(sampleBill());
  window.resize(size);
  window.show();
  QEventLoop solved;
  QObject::connect(&window, &Window::solveFinished, &solved, &QEventLoop::quit);
  if (!window.solve()) return 1;
  solved.exec();
  // Let the new panels lay out before the picture is taken.
  QTimer::singleShot(200, &solved, &QEventLoop::quit);
  solved.exec();

  const QString picture = output.filePath(QString::fromLatin1(pictureName));
  if (!window.grab().save(picture)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(picture));
    return 1;
  }
  const Status cards =
      writeCards(window.plans(), output.filePath(QString::fromLatin1(cardsName)).toStdString());
  if (!cards) {
    std::fprintf(stderr, "%s\n", cards.Error().c_str());
    return 1;
  }
  return 0;
}
