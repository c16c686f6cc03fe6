#include "window_shell/application.h"

#include <QApplication>

#include "window_shell/error_box.h"
#include "window_shell/main_window.h"
#include "window_shell/program_icon.h"
#include "window_shell/visual_style.h"

int RunCalculator(int argc, char** argv) {
  QApplication application(argc, argv);
  // The main window has no parent, so the window itself is the taskbar entry.
  QApplication::setWindowIcon(ProgramIcon());
  QGuiApplication::setDesktopFileName(QStringLiteral("metal-calculator"));
  ApplyVisualStyle(kVisualStyleName);

  MainWindow window;
  InstallErrorBox(&window);
  window.show();
  window.activateWindow();
  return application.exec();
}
