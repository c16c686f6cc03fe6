// Linked into every Qt program of the benchmarks: Qt's own messages ("XDG_RUNTIME_DIR not
// set", "This plugin does not support propagateSizeHints()") go to the file METALCALC_QT_LOG
// names, which the scripts keep beside their build, so that they stay out of the figures. The
// programs' own errors are printed with fprintf and still reach the terminal; without the
// variable, or when the file cannot be opened, Qt's messages do too. Installed by a static
// object, so no program has to remember to.

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace {

QtMessageHandler previous = nullptr;
std::FILE* logFile = nullptr;

void LogQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  const QByteArray text = qFormatLogMessage(type, context, message).toUtf8();
  std::fprintf(logFile, "%s\n", text.constData());
  std::fflush(logFile);
  // A fatal message ends the program: it is shown where the user looks as well.
  if (type == QtFatalMsg && previous) previous(type, context, message);
}

struct QtMessageLog {
  QtMessageLog() {
    const char* path = std::getenv("METALCALC_QT_LOG");
    if (!path || !*path) return;
    logFile = std::fopen(path, "a");
    if (logFile) previous = qInstallMessageHandler(LogQtMessage);
  }
};

const QtMessageLog installed;

}  // namespace
