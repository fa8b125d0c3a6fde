// The program's entry: one copy per user, the run mode, the lookup tables, then exactly one
// mode chosen by the command line. When that mode returns, the process ends.
#pragma once
#include <string>

#include "screen/SaverContext.h"

namespace vortisma {

// The two directories a copy of the program counts as installed in (program folder, xscreensaver
// hacks folder), and this copy's own folder.
struct InstallPaths {
  std::string programDir;
  std::string windowsDir = VORTISMA_INSTALLED_BINDIR;
  std::string systemDir = VORTISMA_HACKS_DIR;
  // The install directory asked for: the program directory (true) or the hacks directory.
  const std::string& GetSystemPath(bool windowsDirectory) const {
    return windowsDirectory ? windowsDir : systemDir;
  }
};

int Main(int argc, char** argv);

// Clears the flags, decides RunMode, builds the tables, then runs the mode cmd asks for.
void DispatchCommandLine(SaverContext& ctx, const std::string& cmd, const InstallPaths& paths);

// No "AnimationType" stored: a first run, which shows the welcome screen first.
void FirstRunTest(SaverContext& ctx);

// Draws the still preview into another program's window, given by its X11 id; an id that
// names no window draws nothing.
void ShowSaverPreview(SaverContext& ctx, uint32_t windowId);

// Shows the Properties dialog (over the active window) until it closes.
void ShowPropsDialog(SaverContext& ctx);

// Shows the animation window until its run ends.
void ShowScreen(SaverContext& ctx);

}  // namespace vortisma
