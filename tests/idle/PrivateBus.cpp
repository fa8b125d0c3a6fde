/*
 * Starts a dbus-daemon on a configuration written to a temporary folder, reads its address from
 * its output and opens Qt connections to it. A failed start throws nothing: it leaves the address
 * empty and a reason in `why_`, so callers check the address before they connect. The helpers at
 * the end keep this thread's events running, which lets one thread be both caller and service.
 */
#include "idle/PrivateBus.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

namespace vortisma::testing {

namespace {

// A session bus that anyone of this user may use and own names on, and that starts nothing.
constexpr char kConfig[] = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=@DIR@</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

}  // namespace

PrivateBus::PrivateBus() {
  if (!dir_.isValid()) {
    why_ = "no temporary folder";
    return;
  }
  const QString config = dir_.filePath("bus.conf");
  QFile file(config);
  if (!file.open(QIODevice::WriteOnly)) {
    why_ = "cannot write " + config;
    return;
  }
  file.write(QString::fromLatin1(kConfig).replace("@DIR@", dir_.path()).toUtf8());
  file.close();
  daemon_.setProgram("dbus-daemon");
  // `--nofork` keeps the daemon the direct child of `daemon_`, so `Kill` reaches it.
  daemon_.setArguments({"--config-file=" + config, "--nofork", "--print-address"});
  daemon_.setProcessChannelMode(QProcess::SeparateChannels);
  daemon_.start();
  if (!daemon_.waitForStarted(5000)) {
    why_ = "dbus-daemon does not start: " + daemon_.errorString();
    return;
  }
  // The address may arrive in pieces, so this waits for a whole line; it gives up when 5 seconds
  // bring no output or the daemon ends.
  while (!daemon_.canReadLine() && daemon_.waitForReadyRead(5000)) {
  }
  address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
  if (address_.isEmpty()) why_ = "dbus-daemon printed no address: " + daemon_.readAllStandardError();
}

PrivateBus::~PrivateBus() {
  // Names closed by `Leave` are still listed; Qt ignores a name it no longer knows.
  for (const QString& name : connections_) QDBusConnection::disconnectFromBus(name);
  Kill();
}

QDBusConnection PrivateBus::Connect() {
  // Qt hands out the connection it has under a name: each gets a name never used before.
  static int made = 0;
  connections_.push_back(QStringLiteral("test-bus-connection-%1").arg(++made));
  return QDBusConnection::connectToBus(address_, connections_.back());
}

void PrivateBus::Leave(QDBusConnection& connection) {
  const QString name = connection.name();
  // Qt closes a connection only when its last handle is gone, so the caller's is replaced first,
  // after its name is saved.
  connection = QDBusConnection(QString());
  QDBusConnection::disconnectFromBus(name);
}

void PrivateBus::Kill() {
  // Lets the destructor call this again after a test has killed the daemon itself.
  if (daemon_.state() == QProcess::NotRunning) return;
  daemon_.kill();
  daemon_.waitForFinished(5000);
}

QDBusMessage CallScreenSaver(const QDBusConnection& caller, const QString& method,
                             const QVariantList& args, const QString& path) {
  QDBusMessage call = QDBusMessage::createMethodCall(
      "org.freedesktop.ScreenSaver", path, "org.freedesktop.ScreenSaver", method);
  call.setArguments(args);
  // Plain `QDBus::Block` would stall a service living in this thread until the timeout.
  return caller.call(call, QDBus::BlockWithGui, 5000);
}

bool Eventually(const std::function<bool()>& done, int ms) {
  QDeadlineTimer deadline(ms);
  // The condition is tested before the deadline, so even `ms` = 0 gives it one try.
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return true;
}

void RunEvents(int ms) {
  Eventually([] { return false; }, ms);
}

}  // namespace vortisma::testing
