// --snapshot FILE.png: the universe rendered off screen and written as a PNG, with no display.
#pragma once
#include "startup/InstallPaths.h"
#include "startup/ProgramOptions.h"

namespace vortisma {

// Renders options.frames frames at options.width x options.height and writes the last one to
// options.snapshotFile; the exit status (1 with a line on standard error when it cannot be
// written).
int RunSnapshotMode(const ProgramOptions& options, const InstallPaths& paths);

}  // namespace vortisma
