// A session bus of the test's own: a dbus-daemon with nothing to start on demand, and
// connections to it, each a program of its own as the bus sees it.
#pragma once
#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>
#include <functional>

namespace vortisma::testing {

class PrivateBus {
 public:
  PrivateBus();
  ~PrivateBus();
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;

  // Empty when the daemon did not start (then `Why` says why).
  const QString& Address() const { return address_; }
  const QString& Why() const { return why_; }

  // A new connection to the bus, with a unique name of its own.
  QDBusConnection Connect();
  // Leaves the bus, as a program that ends does.
  static void Leave(QDBusConnection& connection);
  // Ends the daemon at once (SIGKILL).
  void Kill();

 private:
  QTemporaryDir dir_;
  QProcess daemon_;
  QString address_;
  QString why_;
  QStringList connections_;
};

// A method call to org.freedesktop.ScreenSaver from `caller`, answered while the events of
// this thread go on (the service answers in this same thread).
QDBusMessage CallScreenSaver(const QDBusConnection& caller, const QString& method,
                             const QVariantList& args = {},
                             const QString& path = QStringLiteral("/org/freedesktop/ScreenSaver"));

// Runs this thread's events until `done` holds or `ms` have passed; whether it holds.
bool Eventually(const std::function<bool()>& done, int ms = 5000);
// Runs this thread's events for `ms`.
void RunEvents(int ms);

}  // namespace vortisma::testing
