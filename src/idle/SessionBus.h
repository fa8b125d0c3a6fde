// What the idle watcher asks of the session bus beyond its services: which screen saver
// already owns the session, and the bus going away.
#pragma once
#include <functional>
#include <string>

class QDBusConnection;

namespace vortisma {

// The screen saver whose bus name is owned ("mate-screensaver", "xfce4-screensaver", …), or
// empty.
std::string BusScreenSaverHost(const QDBusConnection& bus);
// `lost` is called once when the connection to the bus breaks.
void WatchBusLoss(const QDBusConnection& bus, std::function<void()> lost);

}  // namespace vortisma
