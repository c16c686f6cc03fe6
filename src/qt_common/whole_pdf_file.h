#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <string>

#include "foundation/expected.h"

class QPdfWriter;

// A PDF is made in memory and only then handed to the whole-file writer: a full disk or a
// failed painter leaves the old file as it was, never a truncated PDF in its place.
// `paint` sets up the writer's pages and paints them; false when painting failed.
Status WritePdfWhole(const std::string& path, const QString& title,
                     const std::function<bool(QPdfWriter&)>& paint);

// Runs `write` where a QGuiApplication exists: the program's own, or, where none exists yet (the
// command line), one made for the call on the offscreen platform, since fonts and painting need
// one; Qt's own messages are then kept quiet.
Status WithGuiApplication(const std::function<Status()>& write);

// Qt's own messages are English notes for developers (a missing XDG_RUNTIME_DIR, say): while one
// lives they are kept off the terminal of a command-line run, whose failures its caller tells in
// Russian. One that ends the program is told in Russian before it does.
class QuietQtMessages {
 public:
  QuietQtMessages();
  ~QuietQtMessages();
  QuietQtMessages(const QuietQtMessages&) = delete;
  QuietQtMessages& operator=(const QuietQtMessages&) = delete;

 private:
  static void Drop(QtMsgType type, const QMessageLogContext& context, const QString& message);

  QtMessageHandler previous_;
};
