#include "screen/FramePacer.h"

#include "engine/LookupTables.h"

namespace vortisma {

uint32_t InfoLineColour(int16_t infoColorIndex) {
  static constexpr uint32_t kPalette[6] = {
      Rgb(0, 0, 255),   Rgb(0, 255, 0),   Rgb(0, 255, 255),
      Rgb(255, 0, 0),   Rgb(255, 0, 255), Rgb(255, 255, 0),
  };
  const int i = ((infoColorIndex % 6) + 6) % 6;
  return kPalette[i];
}

bool FramePacer::FrameDelay() {
  // Show what was drawn: the surface's own window or picture box, and the window whose
  // labels changed.
  if (view_.DrawHost != nullptr) view_.DrawHost->Present();
  if (view_.DrawTarget != nullptr && view_.DrawTarget != view_.DrawHost) view_.DrawTarget->Present();
  pump_.ProcessEvents();
  for (;;) {
    if (flags_.StopRequested) break;
    const int64_t elapsed = TickDistance(clock_.TickCount(), LastFrameTick);
    if (elapsed >= display_.TimeDelay) break;
    // Sleep in the event loop until the deadline or the next event, then look again.
    pump_.WaitForEvents(static_cast<int32_t>(display_.TimeDelay - elapsed));
  }
  // Whatever comes next draws again.
  if (view_.DrawHost != nullptr) view_.DrawHost->AwaitPresented();
  return flags_.StopRequested;
}

bool FramePacer::FrameWait() {
  const bool stop = FrameDelay();
  const uint32_t now = clock_.TickCount();
  if (static_cast<int32_t>(now - LastInfoTick) < 3000) return stop;
  LastInfoTick = now;
  ShowLockMessage();
  if (flags_.FirstRun) ShowInfoLine();
  return stop;
}

bool FramePacer::EffectCycleDone() {
  if (display_.EffectCycle <= 0) return false;
  ++EffectFrameCount;
  return EffectFrameCount == display_.EffectCycle;
}

void FramePacer::ResetMessage() {
  DrawingTarget* target = view_.DrawTarget;
  if (target == nullptr) return;
  target->SetMessageCaption("");
  target->ClearDrawing();
  ShowLockMessage();
}

void FramePacer::ShowLockMessage() {
  DrawingTarget* target = view_.DrawTarget;
  if (target == nullptr || display_.LockMessage.empty()) return;
  target->PlaceMessage(target->DrawLeft(), target->DrawWidth());
  target->SetMessageCaption(display_.LockMessage);
}

void FramePacer::ShowInfoLine() {
  InfoColorIndex = static_cast<int16_t>((InfoColorIndex + 1) % 6);
  DrawingTarget* target = view_.DrawTarget;
  if (target == nullptr) return;
  const std::string caption = std::string("Welcome to Vortisma ") + "1.0" + ".  " +
                              "Press Spacebar for Properties, " + "F5 to Refresh, Escape to Exit.";
  target->ShowInfo(caption, InfoLineColour(InfoColorIndex), target->DrawLeft(),
                   target->DrawHeight() - target->InfoHeight(), target->DrawWidth());
}

}  // namespace vortisma
