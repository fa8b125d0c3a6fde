// Placeholders until the sources below are built: each says it is not there yet.
#include <QDBusConnection>

#include "idle/GnomeSessionInhibitors.h"
#include "idle/MutterIdleSource.h"
#include "idle/ScreenSaverService.h"
#include "idle/SessionBus.h"

namespace vortisma {

std::unique_ptr<IdleSource> OpenMutterIdleSource(const QDBusConnection&) { return nullptr; }
std::unique_ptr<IdleInhibitors> OpenGnomeSessionInhibitors(const QDBusConnection&) { return nullptr; }
std::unique_ptr<ScreenSaverService> ScreenSaverService::Offer(const QDBusConnection&, std::string& note) {
  note = "not built yet";
  return nullptr;
}
std::string BusScreenSaverHost(const QDBusConnection&) { return {}; }
void WatchBusLoss(const QDBusConnection&, std::function<void()>) {}

}  // namespace vortisma
