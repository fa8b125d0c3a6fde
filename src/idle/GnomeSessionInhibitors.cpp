// GNOME's session inhibitors: asked again (IsInhibited for idle) each time the session manager
// says an inhibitor came or went, and let go of when the session manager leaves the bus.
#include "idle/GnomeSessionInhibitors.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QObject>

namespace vortisma {

namespace {

const QString kService = QStringLiteral("org.gnome.SessionManager");
const QString kPath = QStringLiteral("/org/gnome/SessionManager");
const QString kInterface = QStringLiteral("org.gnome.SessionManager");
// GsmInhibitorFlag: what an inhibitor keeps from happening.
constexpr uint kInhibitIdle = 8;

class GnomeSessionInhibitors final : public QObject, public IdleInhibitors {
  Q_OBJECT
 public:
  // Follows the service name as well as the inhibitor signals: a session manager that leaves the
  // bus sends no InhibitorRemoved, and without the watch held_ would stay true.
  explicit GnomeSessionInhibitors(const QDBusConnection& bus)
      : bus_(bus),
        owner_(kService, bus_,
               QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration) {
    connect(&owner_, &QDBusServiceWatcher::serviceUnregistered, this, [this] { Set(false); });
    connect(&owner_, &QDBusServiceWatcher::serviceRegistered, this, [this] { Ask(); });
  }

  // Must succeed before the object is used. Both signals are needed: without the removed one, a
  // hold would not be seen to end.
  bool Listen() {
    const bool added = bus_.connect(kService, kPath, kInterface, QStringLiteral("InhibitorAdded"),
                                    this, SLOT(InhibitorsChanged(QDBusMessage)));
    const bool removed = bus_.connect(kService, kPath, kInterface, QStringLiteral("InhibitorRemoved"),
                                      this, SLOT(InhibitorsChanged(QDBusMessage)));
    if (!added || !removed) return false;
    // Asked only after subscribing, so an inhibitor added in between is still signalled. Assigned
    // directly, not through Set, because this is the starting state and not a change to report.
    held_ = IsInhibited();
    return true;
  }

  bool Held() const override { return held_; }

 private slots:
  void InhibitorsChanged(const QDBusMessage&) { Ask(); }

 private:
  // Asks for the combined answer instead of counting signals, so a missed or repeated signal
  // cannot leave a wrong count behind.
  bool IsInhibited() {
    QDBusMessage m = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                    QStringLiteral("IsInhibited"));
    m << kInhibitIdle;
    const QDBusReply<bool> reply = bus_.call(m, QDBus::Block, kCallTimeoutMs);
    // An error or a timeout counts as not inhibited, so a session manager that does not answer
    // cannot hold the saver back.
    return reply.isValid() && reply.value();
  }

  void Ask() { Set(IsInhibited()); }

  // Reports real changes only: when one of two idle inhibitors goes, the answer is still true and
  // onChanged is not called.
  void Set(bool held) {
    if (held == held_) return;
    held_ = held;
    if (onChanged) onChanged();
  }

  static constexpr int kCallTimeoutMs = 5000;

  QDBusConnection bus_;
  QDBusServiceWatcher owner_;
  bool held_ = false;
};

}  // namespace

// Also returns null when there is no usable bus or a signal cannot be subscribed to, so a non-null
// result is already listening and has its first answer.
std::unique_ptr<IdleInhibitors> OpenGnomeSessionInhibitors(const QDBusConnection& bus) {
  if (!bus.isConnected() || bus.interface() == nullptr) return nullptr;
  if (!bus.interface()->isServiceRegistered(kService)) return nullptr;
  auto inhibitors = std::make_unique<GnomeSessionInhibitors>(bus);
  if (!inhibitors->Listen()) return nullptr;
  return inhibitors;
}

}  // namespace vortisma

#include "GnomeSessionInhibitors.moc"
