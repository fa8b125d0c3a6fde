/*
 * Turns raw input into an InputAction by run mode and leaves carrying it out to the caller. In the
 * installed and saver modes a press that opens no menu goes through KeyAction, so clicks and keys
 * end the run by one rule. MouseMoveRule keeps its park time and point between calls, so a park
 * call comes before Examine.
 */
#include "screen/InputRules.h"

#include <cmath>
#include <cstdlib>

#include "engine/RunFlags.h"

namespace vortisma {

InputAction KeyAction(int16_t runMode, int keyCode) {
  switch (runMode) {
    case RunModeNormal:
      if (keyCode == kKeyEscape) return InputAction::Stop;
      if (keyCode == kKeyF5) return InputAction::Restart;
      return InputAction::PropertiesThenRestart;
    case RunModeInstalled:
    case RunModeSaver:
      return InputAction::Stop;
    default:
      return InputAction::None;
  }
}

InputAction MouseDownAction(int16_t runMode, MouseButton button) {
  switch (runMode) {
    case RunModeNormal:
      return button == MouseButton::Right ? InputAction::PopupMenu
                                          : InputAction::PropertiesThenRestart;
    case RunModeInstalled:
      return button == MouseButton::Right ? InputAction::PopupMenu
                                          : KeyAction(runMode, kMouseInput);
    case RunModeSaver:
      return KeyAction(runMode, kMouseInput);
    default:
      return InputAction::None;
  }
}

bool MouseMoveRule::Examine(int16_t runMode, uint32_t tick, double clientW, double clientH,
                            double x, double y) {
  // The first position is taken even within the quiet second, so later distances count from there.
  if (fromFirstSeen_ && !seen_) {
    seen_ = true;
    parkX_ = x;
    parkY_ = y;
  }
  // The unsigned difference survives the tick counter's wrap: parked at 4294967000, tick 500 gives
  // 796 ms, still ignored.
  const int32_t since = static_cast<int32_t>(tick - ParkTick);
  if (std::llabs(static_cast<int64_t>(since)) < 1000) return false;
  const double diagonal = std::sqrt(clientW * clientW + clientH * clientH);
  const double px = fromFirstSeen_ ? parkX_ : clientW;
  const double py = fromFirstSeen_ ? parkY_ : clientH * 0.5;
  const double fromPark = std::sqrt((px - x) * (px - x) + (py - y) * (py - y));
  // A client area of 1920 x 1080 has a diagonal of about 2203, so about 22 pixels are tolerated.
  const bool ends = fromPark > 0.01 * diagonal &&
                    (runMode == RunModeInstalled || runMode == RunModeSaver);
  ParkTick = tick;
  return ends;
}

}  // namespace vortisma
