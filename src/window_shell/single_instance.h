#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>

// One window per user: a later start finds the running program through a local socket, asks it
// to bring its window forward, and ends; two windows never write one list. Only the window
// uses it; the command-line modes run side by side as they please.
class SingleInstance : public QObject {
 public:
  // The key names the user's instance; the default key is the program's for the current user.
  explicit SingleInstance(QString key = DefaultKey(), QObject* parent = nullptr);

  // True when another instance runs and took the request to come forward. Two starts at
  // once are told apart by a lock: the one that holds it goes on, the other hands over.
  bool handOver();
  // Becomes the instance later starts hand over to; `comeForward` runs on each hand-over.
  bool listen(std::function<void()> comeForward);

  static QString DefaultKey();

 private:
  QString key_;
  QLockFile lock_;
  QLocalServer server_;
};
