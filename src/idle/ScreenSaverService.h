// org.freedesktop.ScreenSaver offered on the session bus where nobody else owns it, so that
// video players and browsers on a session without a screen saver of its own can hold the
// screen awake (Inhibit / UnInhibit). An inhibitor whose program leaves the bus lets go.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "idle/IdleSource.h"

class QDBusConnection;

namespace vortisma {

class ScreenSaverService : public IdleInhibitors {
 public:
  // Null, with a line in `note`, when the name is someone else's.
  static std::unique_ptr<ScreenSaverService> Offer(const QDBusConnection& bus, std::string& note);
  // A program said the user is active (SimulateUserActivity).
  std::function<void()> onUserActivity;
  // Whether the saver the watcher started shows now, for GetActive; unset, GetActive says no.
  std::function<bool()> saverShowing;
};

}  // namespace vortisma
