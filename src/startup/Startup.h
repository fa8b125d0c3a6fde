// The program's entry: the Unix options and the screen saver's switches, one interactive copy
// per user and display, the run mode, the lookup tables, then exactly one mode. When that mode
// returns, the process ends.
#pragma once
#include <string>

#include "screen/SaverContext.h"
#include "startup/InstallPaths.h"

namespace vortisma {

int Main(int argc, char** argv);

// Clears the flags, decides RunMode and builds the tables: what every mode needs.
void PrepareProcess(SaverContext& ctx, const InstallPaths& paths);

// Runs the mode the screen saver's command line cmd asks for (after PrepareProcess); the
// exit status of the process.
int DispatchCommandLine(SaverContext& ctx, const std::string& cmd, bool importTemplate = false);

// No "AnimationType" stored: a first run, which shows the welcome screen first.
void FirstRunTest(SaverContext& ctx);

// Shows the Properties dialog (over the active window) until it closes.
void ShowPropsDialog(SaverContext& ctx);

// Shows the animation window until its run ends.
void ShowScreen(SaverContext& ctx);

}  // namespace vortisma
