// The program's modules, shared objects beside the program that the modes needing them load.
// The window module holds everything with windows, dialogs or pictures of its own (the
// animation window, the Properties and the other dialogs, the welcome and credits screens,
// snapshots) and the toolkit libraries they need; the hack and the preview never load it, so
// they map no widget library. The idle module holds the idle watcher (--idle) with the bus
// and Wayland libraries it needs, and no widget library either.
#pragma once
#include <string>
#include <vector>

namespace vortisma {

// Each module's file name and the function it exports, int(int argc, char** argv).
inline constexpr const char* kWindowModuleFile = "vortisma-ui.so";
inline constexpr const char* kWindowModuleEntry = "vortisma_run_window_modes";
inline constexpr const char* kIdleModuleFile = "vortisma-idle.so";
inline constexpr const char* kIdleModuleEntry = "vortisma_run_idle_watcher";

// Where a module of a program in programDir can be, in the order tried: beside it (a build
// tree), then where the install puts it relative to the program's folder.
std::vector<std::string> ModulePaths(const std::string& programDir, const char* file);

// Loads the module and runs its entry with the process's command line; the exit status (1
// with a line on standard error when it cannot be loaded, naming it as `what` module).
int RunModule(const char* what, const char* file, const char* entry, int argc, char** argv);
inline int RunWindowModule(int argc, char** argv) {
  return RunModule("window", kWindowModuleFile, kWindowModuleEntry, argc, argv);
}
inline int RunIdleModule(int argc, char** argv) {
  return RunModule("idle", kIdleModuleFile, kIdleModuleEntry, argc, argv);
}

}  // namespace vortisma
