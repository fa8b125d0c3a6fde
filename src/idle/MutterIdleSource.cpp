// GNOME's idle monitor as the idle watcher's source: one idle watch for the wait, counted from
// the Arm (the monitor counts from the last input, so a session idle for T already gets a watch
// of T + wait, put back to the wait alone at the next input), and a one-shot user-active watch
// after each idle. The monitor sends WatchFired only to the connection that made the watch.
#include "idle/MutterIdleSource.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QObject>

#include <cstdint>

namespace vortisma {

namespace {

const QString kService = QStringLiteral("org.gnome.Mutter.IdleMonitor");
const QString kPath = QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core");
const QString kInterface = QStringLiteral("org.gnome.Mutter.IdleMonitor");

class MutterIdleSource final : public QObject, public IdleSource {
  Q_OBJECT
 public:
  explicit MutterIdleSource(const QDBusConnection& bus)
      : bus_(bus), owner_(kService, bus_, QDBusServiceWatcher::WatchForUnregistration) {
    // Also when the bus itself goes: Qt then lets go of every name it watched.
    connect(&owner_, &QDBusServiceWatcher::serviceUnregistered, this, [this] { Lose(GoneLine()); });
  }

  ~MutterIdleSource() override {
    if (lost_) return;
    Drop(idleWatch_);
    Drop(activeWatch_);
    Drop(inputWatch_);
  }

  bool Listen() {
    return bus_.connect(kService, kPath, kInterface, QStringLiteral("WatchFired"), this,
                        SLOT(WatchFired(uint)));
  }

  std::string Name() const override { return kService.toStdString(); }

  void Arm(int64_t waitMs) override {
    Drop(idleWatch_);
    Drop(activeWatch_);
    Drop(inputWatch_);
    waitMs_ = waitMs < 1 ? 1 : waitMs;
    // The monitor counts from the last input: what the session has been idle already is
    // added, so that the wait counts from now.
    uint64_t idleNow = 0;
    const QDBusReply<quint64> idle = Call(QStringLiteral("GetIdletime"), {});
    if (idle.isValid()) idleNow = idle.value();
    idleWatch_ = AddIdleWatch(idleNow + static_cast<uint64_t>(waitMs_));
    // Input before then: the wait counts from it, as the monitor counts by itself.
    if (idleNow > 0) inputWatch_ = AddUserActiveWatch();
  }

  void Disarm() override {
    Drop(idleWatch_);
    Drop(activeWatch_);
    Drop(inputWatch_);
  }

 private slots:
  void WatchFired(uint id) {
    if (id == 0 || lost_) return;
    if (id == idleWatch_) {
      // Until the next input; then the wait alone, from that input, as before every idle.
      if (activeWatch_ == 0) activeWatch_ = AddUserActiveWatch();
      if (onIdle) onIdle();
    } else if (id == activeWatch_) {
      activeWatch_ = 0;  // user-active watches fire once
      if (idleIsLonger_) Rewatch();
      if (onActive) onActive();
    } else if (id == inputWatch_) {
      inputWatch_ = 0;
      if (idleIsLonger_) Rewatch();
    }
  }

 private:
  // The idle watch for the wait alone, from the last input.
  void Rewatch() {
    Drop(idleWatch_);
    idleWatch_ = AddIdleWatch(static_cast<uint64_t>(waitMs_));
  }

  uint32_t AddIdleWatch(uint64_t ms) {
    idleIsLonger_ = ms != static_cast<uint64_t>(waitMs_);
    const QDBusReply<uint> r = Call(QStringLiteral("AddIdleWatch"), {QVariant::fromValue<quint64>(ms)});
    return r.isValid() ? r.value() : 0;
  }

  uint32_t AddUserActiveWatch() {
    const QDBusReply<uint> r = Call(QStringLiteral("AddUserActiveWatch"), {});
    return r.isValid() ? r.value() : 0;
  }

  void Drop(uint32_t& id) {
    if (id != 0 && !lost_) {
      QDBusMessage m = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                      QStringLiteral("RemoveWatch"));
      m << id;
      bus_.call(m, QDBus::NoBlock);
    }
    id = 0;
  }

  QDBusMessage Call(const QString& method, const QList<QVariant>& args) {
    QDBusMessage m = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
    m.setArguments(args);
    QDBusMessage reply = bus_.call(m, QDBus::Block, kCallTimeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage && !lost_ &&
        (!bus_.isConnected() || !bus_.interface()->isServiceRegistered(kService))) {
      Lose(GoneLine());
    }
    return reply;
  }

  std::string GoneLine() const {
    return bus_.isConnected() ? "GNOME's idle monitor (org.gnome.Mutter.IdleMonitor) went away"
                              : "the session bus went away";
  }

  void Lose(const std::string& line) {
    if (lost_) return;
    lost_ = true;
    idleWatch_ = activeWatch_ = inputWatch_ = 0;
    if (onLost) onLost(line);
  }

  static constexpr int kCallTimeoutMs = 5000;

  QDBusConnection bus_;
  QDBusServiceWatcher owner_;
  int64_t waitMs_ = 0;
  uint32_t idleWatch_ = 0;    // fires when the wait is reached
  uint32_t activeWatch_ = 0;  // the first input after the idle
  uint32_t inputWatch_ = 0;   // the first input after an Arm in an idle session
  bool idleIsLonger_ = false;  // the idle watch holds the idle time before the Arm too
  bool lost_ = false;
};

}  // namespace

std::unique_ptr<IdleSource> OpenMutterIdleSource(const QDBusConnection& bus) {
  if (!bus.isConnected() || bus.interface() == nullptr) return nullptr;
  if (!bus.interface()->isServiceRegistered(kService)) return nullptr;
  auto source = std::make_unique<MutterIdleSource>(bus);
  if (!source->Listen()) return nullptr;
  return source;
}

}  // namespace vortisma

#include "MutterIdleSource.moc"
