// The window module: a shared object beside the program that holds everything with windows,
// dialogs or pictures of its own (the animation window, the Properties and the other dialogs,
// the welcome and credits screens, snapshots) and the toolkit libraries they need. The hack
// and the preview never load it, so they map no widget library.
#pragma once
#include <string>
#include <vector>

namespace vortisma {

// The module's file name and the function it exports, int(int argc, char** argv).
inline constexpr const char* kWindowModuleFile = "vortisma-ui.so";
inline constexpr const char* kWindowModuleEntry = "vortisma_run_window_modes";

// Where the module of a program in programDir can be, in the order tried: beside it (a
// build tree), then where the install puts it relative to the program's folder.
std::vector<std::string> WindowModulePaths(const std::string& programDir);

// Loads the module and runs the modes it holds with the process's command line; the exit
// status (1 with a line on standard error when it cannot be loaded).
int RunWindowModule(int argc, char** argv);

}  // namespace vortisma
