// Frame pacing for loop tests: counts stamps and waits, runs an optional probe at each wait,
// and requests a stop after a given number of waits.
#pragma once
#include <functional>

#include "engine/FramePacing.h"
#include "engine/RunFlags.h"

namespace vortisma::testing {

class CountingPacing final : public FramePacing {
 public:
  explicit CountingPacing(RunFlags& flags) : flags_(flags) {}
  void StampFrame() override { ++stamps; }
  bool FrameWait() override {
    ++waits;
    if (onWait) onWait(waits);
    if (stopAfter > 0 && waits >= stopAfter) flags_.StopRequested = true;
    return flags_.StopRequested;
  }
  bool EffectCycleDone() override { return false; }
  // The loop tests' surfaces keep what was drawn; the clears are counted.
  void ClearDrawing() override { ++clears; }

  long stamps = 0;
  long waits = 0;
  long clears = 0;
  long stopAfter = 0;  // 0: never stop
  std::function<void(long)> onWait;

 private:
  RunFlags& flags_;
};

}  // namespace vortisma::testing
