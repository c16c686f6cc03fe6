#include "window_shell/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "qt_common/program_settings.h"
#include "window_shell/error_box.h"
#include "window_shell/main_window.h"
#include "window_shell/program_icon.h"
#include "window_shell/qt_strings_ru.h"
#include "window_shell/single_instance.h"
#include "window_shell/visual_style.h"

int RunCalculator(int argc, char** argv, const WindowComposer& compose) {
  QApplication application(argc, argv);
  program_settings::SetProgramNames();
  // Qt's own dialogs, context menus and buttons in Russian, as the rest of the program.
  QTranslator qtTranslations;
  if (qtTranslations.load(QLocale(QLocale::Russian), QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(&qtTranslations);
  }
  // Installed last, so asked first: only for what the catalogue above lacks.
  QtStringsRu missingQtStrings;
  QCoreApplication::installTranslator(&missingQtStrings);
  SingleInstance instance;
  if (instance.handOver()) return 0;  // the running window came forward
  program_settings::MoveFromOldPlaces();
  // The main window has no parent, so the window itself is the taskbar entry.
  QApplication::setWindowIcon(ProgramIcon());
  QGuiApplication::setDesktopFileName(QStringLiteral("metal-calculator"));
  ApplyVisualStyle(kVisualStyleName);

  MainWindow window;
  InstallErrorBox(&window);
  const std::unique_ptr<QObject> around = compose ? compose(window) : nullptr;
  instance.listen([&window] {
    window.showNormal();
    window.raise();
    window.activateWindow();
  });
  window.show();
  window.activateWindow();
  return application.exec();
}
