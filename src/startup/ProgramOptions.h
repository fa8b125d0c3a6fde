// The Unix command line: xscreensaver's hack options (--root, --window-id, --delay, --fps),
// snapshots, --help and --version, and a long option for each of the screen saver's switches.
// A command line that does not start with a dash is the screen saver's own ("/S", "/P id",
// "/C", "/A", a template path) and is passed on unchanged.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "screen/RunOverrides.h"

namespace vortisma {

enum class ProgramMode {
  Switches,  // the screen saver's own command line, in `command`
  Help,      // print the help text, exit 0
  Version,   // print the version, exit 0
  Hack,      // draw into a given window (--root or --window-id)
  Snapshot,  // render frames off screen into a PNG file
  Idle,      // watch the session and start the saver when it is idle (--idle)
  Error,     // a usage error: print `error` and a short usage, exit 2
};

struct ProgramOptions {
  ProgramMode mode = ProgramMode::Switches;
  // Switches: the command line as the screen saver reads it ("/C", "/P 0x1e00004", a path).
  std::string command;
  // --import FILE: the template to import, whatever its name ends in.
  bool importTemplate = false;

  // Hack: --root (the window in XSCREENSAVER_WINDOW, else the root window) or --window-id.
  bool root = false;
  std::string windowId;  // as given; checked when the window is opened
  bool fps = false;
  std::optional<uint64_t> seed;
  // --delay (given in microseconds), --universe-theme, --stars, --galaxies, --pixel-size;
  // all but --delay also for Snapshot.
  RunOverrides overrides;

  // Snapshot.
  std::string snapshotFile;
  int32_t frames = 600;
  int32_t width = 1280;
  int32_t height = 1024;

  std::string error;
};

ProgramOptions ParseProgramOptions(const std::vector<std::string>& args);

// An X11 window id in decimal or 0x hexadecimal, within the 29 bits ids can have; nullopt
// for anything else, 0 included.
std::optional<uint32_t> ParseWindowId(std::string text);

std::string HelpText();
std::string UsageText();
std::string VersionText();

}  // namespace vortisma
