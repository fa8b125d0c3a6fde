// The modes that draw into a window of another program, with no window of their own: the
// screen saver's still preview ("/P id") and the xscreensaver hack (--root, --window-id).
#pragma once
#include <string>

#include "screen/SaverContext.h"
#include "startup/InstallPaths.h"
#include "startup/ProgramOptions.h"

namespace vortisma {

// Draws the still preview into the window idText names ("1234", "0x1e00004"); the exit
// status: 0 when drawn, 1 (with a line on standard error) for a bad id or no display.
int RunPreviewMode(SaverContext& ctx, const std::string& idText);

// The hack: universes in the window of --window-id, or of --root (XSCREENSAVER_WINDOW, else
// the root window), until a termination signal or the window's end; the exit status (1 with a
// line on standard error when the display or the window cannot be used).
int RunHackMode(const ProgramOptions& options, const InstallPaths& paths);

}  // namespace vortisma
