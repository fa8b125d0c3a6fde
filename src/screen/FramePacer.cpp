#include "screen/FramePacer.h"

namespace vortisma {

bool FramePacer::FrameDelay() {
  // Show what was drawn.
  if (target_ != nullptr) target_->Present();
  pump_.ProcessEvents();
  for (;;) {
    if (flags_.StopRequested) break;
    const int64_t elapsed = TickDistance(clock_.TickCount(), LastFrameTick);
    if (elapsed >= display_.TimeDelay) break;
    // Sleep in the event loop until the deadline or the next event, then look again.
    pump_.WaitForEvents(static_cast<int32_t>(display_.TimeDelay - elapsed));
  }
  // Whatever comes next draws again.
  if (target_ != nullptr) target_->AwaitPresented();
  return flags_.StopRequested;
}

bool FramePacer::FrameWait() {
  const bool stop = FrameDelay();
  if (labels_ != nullptr) labels_->Refresh(labelled_);
  return stop;
}

bool FramePacer::EffectCycleDone() {
  if (display_.EffectCycle <= 0) return false;
  ++effectFrames_;
  return effectFrames_ == display_.EffectCycle;
}

void FramePacer::ClearDrawing() {
  if (target_ != nullptr) target_->ClearDrawing();
}

}  // namespace vortisma
