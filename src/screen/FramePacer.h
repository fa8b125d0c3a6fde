// Frame pacing of one run, bound to the run's own target: every animation loop draws a
// frame, then waits here. The wait shows the target's frame, gives the window system its
// event passes, holds the frame to the configured delay (sleeping, not spinning) and reports
// a requested stop. A run with labels makes its wait refresh them too (RefreshLabels).
#pragma once
#include <cstdint>

#include "engine/FramePacing.h"
#include "engine/RunFlags.h"
#include "platform/Clock.h"
#include "platform/DrawingTarget.h"
#include "platform/EventPump.h"
#include "screen/LabelRefresh.h"
#include "settings/DisplaySettings.h"

namespace vortisma {

class FramePacer final : public FramePacing {
 public:
  // Frames drawn into target (null: a run that shows its frames itself), held to display's
  // delay; effectFrames is the effect cycle's count, which the runs of one program share.
  FramePacer(Clock& clock, EventPump& pump, RunFlags& flags, const DisplaySettings& display,
             int32_t& effectFrames, DrawingTarget* target)
      : clock_(clock), pump_(pump), flags_(flags), display_(display), effectFrames_(effectFrames),
        target_(target) {}

  uint32_t LastFrameTick = 0;

  // Makes every FrameWait refresh, through labels, the labels of labelled (null: none shown).
  void RefreshLabels(LabelRefresh& labels, DrawingTarget* labelled) {
    labels_ = &labels;
    labelled_ = labelled;
  }

  // Stamps LastFrameTick at the start of a frame's drawing.
  void StampFrame() override { LastFrameTick = clock_.TickCount(); }

  // Shows the target's frame, then waits until TimeDelay ms have passed since LastFrameTick,
  // processing events; true as soon as a stop is requested. A delay of 0 or one already over
  // costs one event pass.
  bool FrameDelay();
  // FrameDelay, then the label refresh when the run has labels.
  bool FrameWait() override;
  // Counts frames against EffectCycle; true exactly when the count reaches it.
  bool EffectCycleDone() override;
  // The effect cycle counts from 0 again.
  void RestartEffectCycle() { effectFrames_ = 0; }
  int32_t EffectFrameCount() const { return effectFrames_; }
  // Clears the target's drawing.
  void ClearDrawing() override;

 private:
  Clock& clock_;
  EventPump& pump_;
  RunFlags& flags_;
  const DisplaySettings& display_;
  int32_t& effectFrames_;
  DrawingTarget* target_;
  LabelRefresh* labels_ = nullptr;
  DrawingTarget* labelled_ = nullptr;
};

}  // namespace vortisma
