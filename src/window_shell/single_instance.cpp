#include "window_shell/single_instance.h"

#include <unistd.h>

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace {

constexpr int kWaitMs = 1000;
// How long a later start waits for the first one, still starting, to answer.
constexpr int kStartingMs = 5000;

QString LockPath(const QString& key) {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  return QDir(folder).filePath(key + QStringLiteral(".lock"));
}
const QByteArray kRequest = "show\n";

}  // namespace

SingleInstance::SingleInstance(QString key, QObject* parent)
    : QObject(parent), key_(std::move(key)), lock_(LockPath(key_)) {}

QString SingleInstance::DefaultKey() {
  return QStringLiteral("metal-calculator-%1").arg(static_cast<qulonglong>(getuid()));
}

bool SingleInstance::handOver() {
  // The first start holds the lock (a crashed one's lock is stale and taken over).
  if (lock_.tryLock(0)) return false;
  for (int waited = 0; waited < kStartingMs; waited += kWaitMs / 10) {
    QLocalSocket socket;
    socket.connectToServer(key_);
    if (socket.waitForConnected(kWaitMs)) {
      socket.write(kRequest);
      return socket.waitForBytesWritten(kWaitMs);
    }
    QThread::msleep(kWaitMs / 10);
  }
  return false;  // the holder does not answer: better a second window than none
}

bool SingleInstance::listen(std::function<void()> comeForward) {
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  // No instance answered: a socket file left by one that crashed is stale.
  QLocalServer::removeServer(key_);
  if (!server_.listen(key_)) return false;
  connect(&server_, &QLocalServer::newConnection, this, [this, comeForward] {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
      connect(socket, &QLocalSocket::readyRead, this, [socket, comeForward] {
        if (socket->readAll().contains('\n')) comeForward();
        socket->disconnectFromServer();
      });
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
  });
  return true;
}
