// The wait for windows just shown: the window manager frames a window, and the compositor
// sizes it, before either shows it, so its decorations and size are measured once it is
// exposed. At most two seconds; a termination signal ends the wait.
#pragma once
#include <QPointer>
#include <QWidget>

#include <vector>

namespace vortisma {

struct SaverContext;

// Waits in the event loop until every window is exposed (one gone meanwhile counts as
// exposed).
void WaitUntilExposed(SaverContext& ctx, const std::vector<QPointer<QWidget>>& windows);

}  // namespace vortisma
