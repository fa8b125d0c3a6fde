// What an animation loop needs of the run it draws for: stamping the start of a frame,
// waiting for its end (true when a stop was requested), the effect-cycle frame counter, and
// clearing the run's drawing between universes. Each run builds one bound to its own target.
#pragma once

namespace vortisma {

class FramePacing {
 public:
  virtual ~FramePacing() = default;
  virtual void StampFrame() = 0;
  virtual bool FrameWait() = 0;
  virtual bool EffectCycleDone() = 0;
  virtual void ClearDrawing() = 0;
};

}  // namespace vortisma
