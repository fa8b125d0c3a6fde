// Frame pacing: every animation loop draws a frame, then waits here. The wait gives the
// window system its event passes, holds the frame to the configured delay (sleeping, not
// spinning) and reports a requested stop; every 3000 ms it refreshes the message line and,
// on a first run, the coloured help line.
#pragma once
#include <cstdint>
#include <string>

#include "engine/FramePacing.h"
#include "engine/RunFlags.h"
#include "engine/ViewState.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "settings/DisplaySettings.h"

namespace vortisma {

// The help line's colours, indexed by InfoColorIndex (palette colours 9 to 14).
uint32_t InfoLineColour(int16_t infoColorIndex);

class FramePacer final : public FramePacing {
 public:
  FramePacer(Clock& clock, EventPump& pump, RunFlags& flags, ViewState& view,
             DisplaySettings& display)
      : clock_(clock), pump_(pump), flags_(flags), view_(view), display_(display) {}

  uint32_t LastFrameTick = 0;
  uint32_t LastInfoTick = 0;
  int16_t InfoColorIndex = 0;
  int32_t EffectFrameCount = 0;

  // Stamps LastFrameTick at the start of a frame's drawing.
  void StampFrame() override { LastFrameTick = clock_.TickCount(); }

  // Waits until TimeDelay ms have passed since LastFrameTick, processing events; true as
  // soon as a stop is requested. A delay of 0 or one already over costs one event pass.
  bool FrameDelay();
  // FrameDelay plus the 3000 ms refresh of the message and help lines.
  bool FrameWait() override;
  // Counts frames against EffectCycle; true exactly when the count reaches it.
  bool EffectCycleDone() override;

  // Empties the message, clears the drawing, then shows the lock message.
  void ResetMessage();
  void ShowLockMessage();
  void ShowInfoLine();

 private:
  Clock& clock_;
  EventPump& pump_;
  RunFlags& flags_;
  ViewState& view_;
  DisplaySettings& display_;
};

}  // namespace vortisma
