#include "window_shell/single_instance.h"

#include <QLocalSocket>
#include <unistd.h>

namespace {

constexpr int kWaitMs = 1000;
const QByteArray kRequest = "show\n";

}  // namespace

SingleInstance::SingleInstance(QString key, QObject* parent)
    : QObject(parent), key_(std::move(key)) {}

QString SingleInstance::DefaultKey() {
  return QStringLiteral("metal-calculator-%1").arg(static_cast<qulonglong>(getuid()));
}

bool SingleInstance::handOver() {
  QLocalSocket socket;
  socket.connectToServer(key_);
  if (!socket.waitForConnected(kWaitMs)) return false;
  socket.write(kRequest);
  return socket.waitForBytesWritten(kWaitMs);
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
