// GNOME's session inhibitors (org.gnome.SessionManager): a program that asked GNOME to keep the
// session from going idle holds the screen awake.
#pragma once
#include <memory>

#include "idle/IdleSource.h"

class QDBusConnection;

namespace vortisma {

// Null when nobody owns org.gnome.SessionManager on the bus.
std::unique_ptr<IdleInhibitors> OpenGnomeSessionInhibitors(const QDBusConnection& bus);

}  // namespace vortisma
