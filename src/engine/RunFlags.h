// The process-wide flags through which input handlers talk to the animation loops.
#pragma once
#include <cstdint>

namespace vortisma {

enum RunModeValue : int16_t {
  RunModeNormal = 0,     // run from wherever it was unpacked
  RunModeInstalled = 1,  // run from an install directory
  RunModeSaver = 2,      // installed and started with /S
  RunModePreview = 3,    // /P preview
};

struct RunFlags {
  int16_t RunMode = RunModeNormal;
  bool StopRequested = false;         // ends every animation loop
  bool PreviewStopRequested = false;  // ends the live galaxy preview, cleared by it
  bool ExitRequested = false;         // File > Exit in the Properties dialog
  bool FirstRun = false;              // no "AnimationType" stored at start-up
};

}  // namespace vortisma
