// Renders the calculator's window with each of its twelve pages in front, one PNG a page, as
// the user sees them after start-up. Runs on any Qt platform; offscreen needs no display.

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <cstdio>

#include "window_shell/main_window.h"
#include "window_shell/multi_row_tab_widget.h"
#include "window_shell/program_icon.h"
#include "window_shell/visual_style.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: render_pages OUTPUT_FOLDER\n");
    return 2;
  }
  const QDir output(args[1]);
  if (!output.mkpath(".")) {
    std::fprintf(stderr, "cannot create %s\n", qPrintable(args[1]));
    return 1;
  }
  QApplication::setWindowIcon(ProgramIcon());
  ApplyVisualStyle(kVisualStyleName);

  MainWindow window;
  window.show();
  window.activateWindow();
  int failures = 0;
  QTimer::singleShot(100, &window, [&] {
    MultiRowTabWidget* pages = window.pageControl();
    for (int i = 0; i < pages->count(); ++i) {
      pages->setCurrentIndex(i);
      QCoreApplication::processEvents();
      const QString file = output.filePath(QString("page-%1.png").arg(i + 1, 2, 10, QChar('0')));
      if (!window.grab().save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        ++failures;
      }
    }
    pages->setCurrentIndex(0);
    QApplication::quit();
  });
  application.exec();
  return failures == 0 ? 0 : 1;
}
