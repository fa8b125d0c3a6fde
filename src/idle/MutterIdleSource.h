// Idle times from GNOME's compositor: org.gnome.Mutter.IdleMonitor on the session bus.
#pragma once
#include <memory>

#include "idle/IdleSource.h"

class QDBusConnection;

namespace vortisma {

// Null when nobody owns org.gnome.Mutter.IdleMonitor on the bus.
std::unique_ptr<IdleSource> OpenMutterIdleSource(const QDBusConnection& bus);

}  // namespace vortisma
