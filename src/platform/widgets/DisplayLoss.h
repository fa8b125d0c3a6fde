// When the display goes away (the X server or the Wayland compositor dies), Qt's platform
// plugin says so in a line and ends the process from inside, with exit or _exit, on whichever
// of its threads noticed first, so that no destructor of the program runs. This makes that end
// clean: the runtime files go, the line is printed once, however many of the plugin's threads
// notice the break, and the process ends there with status 1.
#pragma once

namespace vortisma {

// Installs the watch on Qt's messages (once per process; other messages pass on unchanged).
void WatchForDisplayLoss();

}  // namespace vortisma
