// Idle times from the X server's own screen saver (MIT-SCREEN-SAVER), for X11 sessions that
// no screen-saver host runs.
#pragma once
#include <memory>
#include <string>

#include "idle/IdleSource.h"

namespace vortisma {

// Null, with the reason in `why`, when there is no X display or it lacks the extension.
std::unique_ptr<IdleSource> OpenX11IdleSource(std::string& why);
// The screen-saver host that runs on this X display ("xscreensaver", "xautolock"), or empty.
std::string X11ScreenSaverHost();

}  // namespace vortisma
