/*
 * Paints a PDF into memory, checks that it is whole and passes the bytes to the atomic file
 * writer. Around that it can supply a temporary offscreen Qt application for callers that have
 * none, with Qt's messages filtered while it lives.
 */
#include "qt_common/whole_pdf_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QtGlobal>
#include <cstdio>

#include "foundation/atomic_file.h"

namespace {

// A PDF ends with its trailer; one cut short is no PDF a reader opens.
bool Complete(const QByteArray& bytes) {
  // The last marker counts, and it may be followed by at most three bytes, such as a line end: the
  // marker's own five and three more make the 8.
  const int end = bytes.lastIndexOf("%%EOF");
  return bytes.startsWith("%PDF-") && end >= 0 && bytes.size() - end <= 8;
}

}  // namespace

Status WritePdfWhole(const std::string& path, const QString& title,
                     const std::function<bool(QPdfWriter&)>& paint) {
  QByteArray bytes;
  {
    // The inner scope matters: the bytes are complete only once the writer is destroyed, and the
    // buffer, declared first, outlives it.
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
      return Fail("Не удалось подготовить PDF «" + path + "»");
    QPdfWriter writer(&buffer);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Калькулятор металлопроката"));
    if (!paint(writer)) return Fail("Не удалось подготовить PDF «" + path + "»");
  }  // the writer finishes the file when it goes
  if (!Complete(bytes)) return Fail("Не удалось подготовить PDF «" + path + "»: документ неполон");
  return WriteFileAtomically(
      path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

QuietQtMessages::QuietQtMessages() : previous_(qInstallMessageHandler(&Drop)) {}

QuietQtMessages::~QuietQtMessages() { qInstallMessageHandler(previous_); }

void QuietQtMessages::Drop(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtFatalMsg) return;
  const QByteArray said = QStringLiteral(
                              "metal-calculator: не удалось подготовить PDF: графическая часть "
                              "Qt не запустилась (%1)\n")
                              .arg(message)
                              .toUtf8();
  std::fwrite(said.constData(), 1, static_cast<std::size_t>(said.size()), stderr);
}

Status WithGuiApplication(const std::function<Status()>& write) {
  if (QCoreApplication::instance()) return write();
  // Declared before the application, so it is destroyed after it and also covers messages from
  // Qt's startup and shutdown.
  const QuietQtMessages quiet;
  char name[] = "metal-calculator";
  char platformOption[] = "-platform";
  char platform[] = "offscreen";
  // QGuiApplication keeps references to argc and argv, so these locals must outlive it; the arrays
  // are writable and the list ends in a null pointer.
  char* argv[] = {name, platformOption, platform, nullptr};
  int argc = 3;
  QGuiApplication application(argc, argv);
  return write();
}
