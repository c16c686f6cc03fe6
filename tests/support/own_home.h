#pragma once

#include <QByteArray>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

// ctest runs the test programs side by side, and Qt's test mode still keeps settings and saved
// files under the one $HOME; each process gets a home of its own so none reads another's files.
// Called before anything reads a setting, since QSettings fixes its paths on first use.
inline void UseOwnHome() {
  static QTemporaryDir home;
  static const bool set = [] {
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home.path() + QStringLiteral("/runtime")));
    QStandardPaths::setTestModeEnabled(true);
    return true;
  }();
  (void)set;
}
