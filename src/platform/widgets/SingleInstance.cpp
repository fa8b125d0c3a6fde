#include "platform/widgets/SingleInstance.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/RuntimeFiles.h"

namespace vortisma {

namespace {
constexpr char kActivateMessage[] = "activate\n";
}

QString SingleInstance::DisplayKey(const QString& display) {
  // "host:0.1" and "host:0" are the same display; the screen number does not count.
  QString key = display;
  const qsizetype colon = key.lastIndexOf(u':');
  if (colon >= 0) {
    const qsizetype dot = key.indexOf(u'.', colon);
    if (dot >= 0) key.truncate(dot);
  }
  if (key.startsWith(QStringLiteral("unix:"))) key.remove(0, 4);
  QString safe;
  for (const QChar c : key) safe += (c.isLetterOrNumber() || c == u'-' || c == u'.') ? c : QChar(u'_');
  return safe.isEmpty() ? QStringLiteral("none") : safe;
}

QString SingleInstance::PrivateDirectory() {
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && runtime.startsWith('/')) {
    struct stat st {};
    if (stat(runtime.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid()) {
      return QString::fromLocal8Bit(runtime);
    }
  }
  // No runtime directory: a folder of our own under the temporary directory, made by us and
  // readable by nobody else.
  const QByteArray dir = QFile::encodeName(
      QDir::tempPath() + QStringLiteral("/vortisma-%1").arg(static_cast<qulonglong>(getuid())));
  mkdir(dir.constData(), 0700);
  struct stat st {};
  if (lstat(dir.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() ||
      (st.st_mode & 077) != 0) {
    return {};
  }
  return QFile::decodeName(dir);
}

SingleInstance::SingleInstance(const QString& name, const QString& display, bool answersActivation)
    : answersActivation_(answersActivation) {
  const QString dir = PrivateDirectory();
  if (dir.isEmpty()) return;  // nowhere safe to keep the lock: every start runs
  const QString base = dir + QLatin1Char('/') + name + QLatin1Char('-') + DisplayKey(display);
  serverName_ = base + QStringLiteral(".socket");
  lockFileName_ = base + QStringLiteral(".lock");
  lock_ = std::make_unique<QLockFile>(lockFileName_);
  lock_->setStaleLockTime(0);  // a lock whose process is gone is stale at once
}

SingleInstance::~SingleInstance() {
  if (server_) server_->close();
  if (!ownedSocket_.empty()) RuntimeFiles::Disown(ownedSocket_);
  if (lock_ && lock_->isLocked()) {
    lock_->unlock();
    RuntimeFiles::Disown(QFile::encodeName(lockFileName_).toStdString());
  }
}

bool SingleInstance::AnotherIsRunning() {
  if (!lock_) return false;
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
  RuntimeFiles::Own(QFile::encodeName(lockFileName_).toStdString());
  if (!answersActivation_) return;
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  QLocalServer::removeServer(serverName_);  // left by a killed run; the lock is ours
  if (!server_->listen(serverName_)) return;
  ownedSocket_ = QFile::encodeName(server_->fullServerName()).toStdString();
  RuntimeFiles::Own(ownedSocket_);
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
  if (serverName_.isEmpty() || !answersActivation_) return false;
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
