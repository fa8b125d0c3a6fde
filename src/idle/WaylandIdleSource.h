// Idle times from the Wayland compositor: ext_idle_notifier_v1 where it is offered, else KDE's
// org_kde_kwin_idle (sway 1.7, KWin). The compositor honours the idle inhibitors of its
// clients (a video player's zwp_idle_inhibitor_v1), so an inhibited session never reports idle.
// A connection of the watcher's own, read by the Qt event loop.
#pragma once
#include <memory>
#include <string>

#include "idle/IdleSource.h"

namespace vortisma {

// Null, with the reason in `why`, when no compositor answers or it offers neither protocol.
std::unique_ptr<IdleSource> OpenWaylandIdleSource(std::string& why);

}  // namespace vortisma
