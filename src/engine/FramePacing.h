// What an animation loop needs of the frame pacing: stamping the start of a frame, waiting
// for its end (true when a stop was requested), and the effect-cycle frame counter.
#pragma once

namespace vortisma {

class FramePacing {
 public:
  virtual ~FramePacing() = default;
  virtual void StampFrame() = 0;
  virtual bool FrameWait() = 0;
  virtual bool EffectCycleDone() = 0;
};

}  // namespace vortisma
