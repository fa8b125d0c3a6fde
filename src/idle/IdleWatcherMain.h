// `vortisma --idle`: the idle watcher of a session, which starts the screen saver when the
// session has been idle for the user's wait.
#pragma once

namespace vortisma {

// The exit status: 0 when ended by a signal or when another watcher or a screen-saver host
// already looks after the session; 1 when the display, compositor or bus cannot be used or
// goes away.
int RunIdleWatcher(int argc, char** argv);

}  // namespace vortisma
