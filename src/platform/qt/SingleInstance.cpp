#include "platform/qt/SingleInstance.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>
#include <unistd.h>

namespace vortisma {

namespace {
constexpr char kActivateMessage[] = "activate\n";
}

SingleInstance::SingleInstance(const QString& name)
    : serverName_(QStringLiteral("%1-%2").arg(name).arg(static_cast<qulonglong>(getuid()))) {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty()) dir = QDir::tempPath();
  lockFileName_ = dir + QLatin1Char('/') + serverName_ + QStringLiteral(".lock");
  lock_ = std::make_unique<QLockFile>(lockFileName_);
  lock_->setStaleLockTime(0);  // a lock whose process is gone is stale at once
}

SingleInstance::~SingleInstance() {
  if (server_) server_->close();
  if (lock_ && lock_->isLocked()) lock_->unlock();
}

bool SingleInstance::AnotherIsRunning() {
  if (lock_->tryLock(0)) {
    StartListening();
    return false;
  }
  if (lock_->error() != QLockFile::LockFailedError) return false;
  // A lock of a process that is gone is taken over by tryLock, but only when the file names
  // that process: a copy killed between creating the file and writing its id into it leaves
  // an empty file that would hold every later start off for ever. Such a file, once it is
  // older than any start could take to write its id, is removed.
  qint64 pid = 0;
  QString host, app;
  const QFileInfo info(lockFileName_);
  if (!lock_->getLockInfo(&pid, &host, &app) && info.exists() &&
      info.lastModified().msecsTo(QDateTime::currentDateTime()) > 1000) {
    lock_->removeStaleLockFile();
    if (lock_->tryLock(0)) {
      StartListening();
      return false;
    }
  }
  // The lock is held by a live process.
  return true;
}

void SingleInstance::StartListening() {
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  QLocalServer::removeServer(serverName_);
  if (!server_->listen(serverName_)) return;
  connect(server_.get(), &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* peer = server_->nextPendingConnection()) {
      connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
      connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
        const QByteArray message = peer->readAll();
        if (message.startsWith(QByteArrayLiteral("activate"))) emit activationRequested();
      });
    }
  });
}

bool SingleInstance::ActivatePreviousInstance() {
  // The first instance may still be starting: give it up to a second to listen.
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < 1000) {
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (socket.waitForConnected(200)) {
      socket.write(kActivateMessage);
      const bool sent = socket.waitForBytesWritten(500);
      socket.disconnectFromServer();
      return sent;
    }
    QThread::msleep(50);
  }
  return false;
}

void RaiseTopWindow() {
  QWidget* target = QApplication::activeModalWidget();
  if (target == nullptr) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->isVisible() && w->isWindow()) target = w;
    }
  }
  if (target == nullptr) return;
  if (target->isMinimized()) target->showNormal();
  target->raise();
  target->activateWindow();
}

}  // namespace vortisma
