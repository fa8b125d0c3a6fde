// Whether the X display of $DISPLAY can be reached, asked before the toolkit connects (Qt's
// X11 platform aborts the process when it cannot).
#pragma once
#include <string>

namespace vortisma {

// True when a connection to $DISPLAY can be opened; otherwise reason says so in one line
// ("cannot open display ...").
bool CanOpenDisplay(std::string& reason);

}  // namespace vortisma
