// Placeholders until the sources below are built: each says it is not there yet.
#include <QDBusConnection>

#include "idle/X11IdleSource.h"

namespace vortisma {

std::unique_ptr<IdleSource> OpenX11IdleSource(std::string& why) {
  why = "the X11 idle source is not built yet";
  return nullptr;
}
std::string X11ScreenSaverHost() { return {}; }

}  // namespace vortisma
