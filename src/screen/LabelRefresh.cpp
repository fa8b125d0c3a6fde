/*
 * Keeps the message and help lines current on the target each caller passes in, throttled by one
 * tick that those callers share. Refresh goes through ShowLockMessage and, on a first run,
 * ShowInfoLine. ResetMessage shows the lock message at once and leaves the tick alone.
 */
#include "screen/LabelRefresh.h"

#include <string>

#include "engine/LookupTables.h"

namespace vortisma {

uint32_t InfoLineColour(int16_t infoColorIndex) {
  static constexpr uint32_t kPalette[6] = {
      Rgb(0, 0, 255),   Rgb(0, 255, 0),   Rgb(0, 255, 255),
      Rgb(255, 0, 0),   Rgb(255, 0, 255), Rgb(255, 255, 0),
  };
  // The second modulo brings a negative index into range: -1 % 6 is -1, which becomes 5.
  const int i = ((infoColorIndex % 6) + 6) % 6;
  return kPalette[i];
}

void LabelRefresh::Refresh(DrawingTarget* target) {
  const uint32_t now = clock_.TickCount();
  // The subtraction survives tick wraparound: from 0xFFFFFF00 to 0x00000B00 it gives 3072, so the
  // refresh runs.
  if (static_cast<int32_t>(now - LastInfoTick) < 3000) return;
  LastInfoTick = now;
  ShowLockMessage(target);
  if (flags_.FirstRun) ShowInfoLine(target);
}

void LabelRefresh::ResetMessage(DrawingTarget& target) {
  target.SetMessageCaption("");
  target.ClearDrawing();
  ShowLockMessage(&target);
}

void LabelRefresh::ShowLockMessage(DrawingTarget* target) {
  if (target == nullptr || display_.LockMessage.empty()) return;
  target->PlaceMessage(target->DrawLeft(), target->DrawWidth());
  target->SetMessageCaption(display_.LockMessage);
}

void LabelRefresh::ShowInfoLine(DrawingTarget* target) {
  // Stepped before use, so from the initial 0 the first line shown takes entry 1, green.
  InfoColorIndex = static_cast<int16_t>((InfoColorIndex + 1) % 6);
  if (target == nullptr) return;
  const std::string caption = std::string("Welcome to Vortisma ") + "1.0" + ".  " +
                              "Press Spacebar for Properties, " + "F5 to Refresh, Escape to Exit.";
  target->ShowInfo(caption, InfoLineColour(InfoColorIndex), target->DrawLeft(),
                   target->DrawHeight() - target->InfoHeight(), target->DrawWidth());
}

}  // namespace vortisma
