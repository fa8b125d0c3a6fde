// The modes with windows, dialogs or pictures of their own (the window module's part of the
// program): snapshots, and the screen saver's switches with one interactive copy per user and
// display.
#pragma once
#include <string>

#include "screen/SaverContext.h"
#include "startup/InstallPaths.h"

namespace vortisma {

// Runs the mode of the process's command line (a snapshot or the screen saver's switches);
// the exit status of the process.
int RunWindowModes(int argc, char** argv);

// The screen's pixels per inch as twips per pixel, once the application has its screens.
void TakeScreenMetrics(SaverContext& ctx);

// Runs the mode the screen saver's command line cmd asks for (after PrepareProcess and
// TakeScreenMetrics); the exit status of the process.
int DispatchCommandLine(SaverContext& ctx, const std::string& cmd, bool importTemplate = false);

// No "AnimationType" stored: a first run, which shows the welcome screen first.
void FirstRunTest(SaverContext& ctx);

// Shows the Properties dialog (over the active window) until it closes.
void ShowPropsDialog(SaverContext& ctx);

// Shows the animation window until its run ends.
void ShowAnimationWindow(SaverContext& ctx);

}  // namespace vortisma
