// What a key, a mouse button or a pointer movement does to the animation window, by the
// way the program was started (RunMode).
#pragma once
#include <cstdint>

namespace vortisma {

enum class InputAction {
  None,
  Stop,                      // end the run
  Restart,                   // save the placement, then start a new universe
  PropertiesThenRestart,     // open the Properties dialog, then restart unless exiting
  PopupMenu,                 // show the Properties / Exit menu at the pointer
};

inline constexpr int kKeyEscape = 27;
inline constexpr int kKeyF5 = 116;
inline constexpr int kMouseInput = 0;  // the key code that stands for mouse input

enum class MouseButton { Left, Right, Middle, Other };

InputAction KeyAction(int16_t runMode, int keyCode);
InputAction MouseDownAction(int16_t runMode, MouseButton button);

// The pointer-movement rule: movements within 1000 ms of the last park or examination are
// ignored; afterwards one that is more than 1% of the client diagonal away from the park
// point (w, h / 2) ends the run in modes 1 and 2.
class MouseMoveRule {
 public:
  // Stamps the time the pointer was parked.
  void Park(uint32_t tick) { ParkTick = tick; }
  // True when this movement ends the run.
  bool Examine(int16_t runMode, uint32_t tick, double clientW, double clientH, double x, double y);

  uint32_t ParkTick = 0;
};

}  // namespace vortisma
