/*
 * Takes the screen saver's bus name and keeps the inhibitors of the programs that call it. Offer
 * builds the service and exports it; from then on calls arrive through object_, which passes them
 * to the private Calls methods here, and these book the cookies in cookies_. callers_ watches the
 * programs that hold cookies, so that these go when their program leaves the bus. onChanged is
 * called when the first inhibitor comes and when the last one goes, not for those in between.
 */
#include "idle/ScreenSaverService.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <fstream>

#include "idle/InhibitCookies.h"
#include "idle/ScreenSaverBusObject.h"

namespace vortisma {

namespace {

const QString kName = QStringLiteral("org.freedesktop.ScreenSaver");
// Programs ask at either path: the freedesktop one, and KDE's older one.
const QString kPaths[] = {QStringLiteral("/org/freedesktop/ScreenSaver"), QStringLiteral("/ScreenSaver")};

// "ksmserver (pid 812)" for the program that owns a bus name, or its unique name when the bus
// does not say which process that is.
std::string OwnerText(const QDBusConnection& bus, const QString& name) {
  QDBusConnectionInterface* daemon = bus.interface();
  const QDBusReply<QString> owner = daemon->serviceOwner(name);
  const QDBusReply<uint> pid = daemon->servicePid(name);
  std::string command;
  // comm holds the process's short name on one line. When it cannot be read, command stays empty
  // and the owner's unique name is used below.
  if (pid.isValid()) std::getline(std::ifstream("/proc/" + std::to_string(pid.value()) + "/comm"), command);
  if (!command.empty()) return command + " (pid " + std::to_string(pid.value()) + ")";
  return owner.isValid() ? owner.value().toStdString() : std::string("another program");
}

class OfferedScreenSaver final : public ScreenSaverService, private ScreenSaverBusObject::Calls {
 public:
  explicit OfferedScreenSaver(const QDBusConnection& bus)
      : bus_(bus), object_(*this), callers_(QString(), bus_, QDBusServiceWatcher::WatchForUnregistration) {
    QObject::connect(&callers_, &QDBusServiceWatcher::serviceUnregistered, &object_,
                     [this](const QString& caller) { CallerLeft(caller.toStdString()); });
  }

  ~OfferedScreenSaver() override {
    // Undoes just what Export got done, so it also serves an Export that failed halfway: with the
    // second path refused, exported_ is 1 and only the first path is taken back.
    if (named_) bus_.interface()->unregisterService(kName);
    for (int i = 0; i < exported_; ++i) bus_.unregisterObject(kPaths[i]);
  }

  // Exports the object and takes the name; false, with the line why, when it cannot.
  bool Export(std::string& note) {
    for (const QString& path : kPaths) {
      if (!bus_.registerObject(path, &object_, QDBusConnection::ExportAllSlots)) {
        note = "cannot offer " + kName.toStdString() + " at " + path.toStdString() + ": " +
               bus_.lastError().message().toStdString();
        return false;
      }
      ++exported_;
    }
    // The name comes after the paths, so a program that sees it appear can call at once.
    // DontQueueService makes the bus answer now when the name is taken, rather than pass it on to
    // this service later.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        bus_.interface()->registerService(kName, QDBusConnectionInterface::DontQueueService,
                                          QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid()) {
      note = "cannot take the name " + kName.toStdString() + ": " + reply.error().message().toStdString();
      return false;
    }
    if (reply.value() != QDBusConnectionInterface::ServiceRegistered) {
      note = kName.toStdString() + " belongs to " + OwnerText(bus_, kName) +
             "; programs that hold the screen awake ask it";
      return false;
    }
    named_ = true;
    return true;
  }

  bool Held() const override { return !cookies_.Empty(); }

 private:
  uint32_t Inhibit(const std::string& caller, QString& error, QString& why) override {
    // Both are read before Take, which changes what they ask: first decides whether the caller
    // needs a watch, wasHeld whether this is the first inhibitor of all.
    const bool first = cookies_.HeldBy(caller) == 0;
    const bool wasHeld = Held();
    const std::optional<uint32_t> cookie = cookies_.Take(caller);
    if (!cookie) {
      error = QStringLiteral("org.freedesktop.DBus.Error.LimitsExceeded");
      why = QStringLiteral("%1 inhibitors of one program at once are the most there can be")
                .arg(InhibitCookies::kPerCallerLimit);
      return 0;
    }
    if (first) WatchCaller(caller);
    if (!wasHeld) Changed();
    return *cookie;
  }

  bool UnInhibit(const std::string& caller, uint32_t cookie, QString& why) override {
    if (!cookies_.Release(caller, cookie)) {
      why = QStringLiteral("no inhibitor of yours has the cookie %1").arg(cookie);
      return false;
    }
    // The watch lasts as long as the caller has a cookie; its next Inhibit finds none held and
    // adds the watch again.
    if (cookies_.HeldBy(caller) == 0) callers_.removeWatchedService(QString::fromStdString(caller));
    // With two players holding one cookie each, the first UnInhibit stays silent and the second
    // calls Changed.
    if (!Held()) Changed();
    return true;
  }

  void SimulateUserActivity() override {
    if (onUserActivity) onUserActivity();
  }

  bool GetActive() override { return saverShowing && saverShowing(); }

  // The caller's cookies go with it when it leaves the bus. It may have left already, before
  // the watch began: the bus's answer, which comes after the watch is in place, says so.
  void WatchCaller(const std::string& caller) {
    const QString name = QString::fromStdString(caller);
    callers_.addWatchedService(name);
    auto* asked = new QDBusPendingCallWatcher(
        bus_.interface()->asyncCall(QStringLiteral("NameHasOwner"), name), &object_);
    QObject::connect(asked, &QDBusPendingCallWatcher::finished, &object_,
                     [this, caller](QDBusPendingCallWatcher* call) {
                       const QDBusPendingReply<bool> reply = *call;
                       if (reply.isValid() && !reply.value()) CallerLeft(caller);
                       call->deleteLater();
                     });
  }

  // Can run twice for one program, from the watch and from the NameHasOwner answer. The second
  // time ReleaseAll returns 0, so Changed is not called again.
  void CallerLeft(const std::string& caller) {
    callers_.removeWatchedService(QString::fromStdString(caller));
    if (cookies_.ReleaseAll(caller) > 0 && !Held()) Changed();
  }

  void Changed() {
    if (onChanged) onChanged();
  }

  QDBusConnection bus_;
  // Declared before object_ and callers_, so it is destroyed after them and outlives the handlers
  // that use it.
  InhibitCookies cookies_;
  ScreenSaverBusObject object_;
  QDBusServiceWatcher callers_;
  int exported_ = 0;
  bool named_ = false;
};

}  // namespace

std::unique_ptr<ScreenSaverService> ScreenSaverService::Offer(const QDBusConnection& bus, std::string& note) {
  auto service = std::make_unique<OfferedScreenSaver>(bus);
  if (!service->Export(note)) return nullptr;
  return service;
}

}  // namespace vortisma
