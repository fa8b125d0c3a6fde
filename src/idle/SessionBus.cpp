#include "idle/SessionBus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include "idle/BusLossWatch.h"

namespace vortisma {

namespace {

// The screen savers that own a bus name while they run, in the order asked.
struct BusHost {
  const char* name;
  const char* host;
  // Another program that owns this name as well, and then is the one that runs (or null).
  const char* unlessOwned;
};
constexpr BusHost kBusHosts[] = {
    {"org.mate.ScreenSaver", "mate-screensaver", nullptr},
    {"org.xfce.ScreenSaver", "xfce4-screensaver", nullptr},
    {"org.cinnamon.ScreenSaver", "cinnamon-screensaver", nullptr},
    // gnome-shell owns org.gnome.ScreenSaver too; GNOME's idle monitor tells the two apart.
    {"org.gnome.ScreenSaver", "gnome-screensaver", "org.gnome.Mutter.IdleMonitor"},
};

}  // namespace

std::string BusScreenSaverHost(const QDBusConnection& bus) {
  QDBusConnectionInterface* daemon = bus.interface();
  if (daemon == nullptr) return {};
  const auto owned = [daemon](const char* name) {
    const QDBusReply<bool> reply = daemon->isServiceRegistered(QString::fromLatin1(name));
    return reply.isValid() && reply.value();
  };
  for (const BusHost& host : kBusHosts) {
    if (owned(host.name) && (host.unlessOwned == nullptr || !owned(host.unlessOwned))) return host.host;
  }
  return {};
}

void WatchBusLoss(const QDBusConnection& bus, std::function<void()> lost) {
  // It lives as long as the application: the bus is watched until the program ends.
  new BusLossWatch(bus, std::move(lost), QCoreApplication::instance());
}

}  // namespace vortisma
