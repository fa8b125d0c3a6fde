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
// point (w, h / 2) ends the run in modes 1 and 2. Where the pointer cannot be moved (Wayland),
// the park point is the first position seen after the park instead.
class MouseMoveRule {
 public:
  // Stamps the time the pointer was parked at (w, h / 2).
  void Park(uint32_t tick) {
    ParkTick = tick;
    fromFirstSeen_ = false;
  }
  // Stamps the time; the pointer stays where it is, and movement counts from the first
  // position seen from now on.
  void ParkWherePointerIs(uint32_t tick) {
    ParkTick = tick;
    MeasureFromNextSeen();
  }
  // Movement counts from the next position seen (the time stamp stays).
  void MeasureFromNextSeen() {
    fromFirstSeen_ = true;
    seen_ = false;
  }
  // True when this movement ends the run.
  bool Examine(int16_t runMode, uint32_t tick, double clientW, double clientH, double x, double y);

  uint32_t ParkTick = 0;

 private:
  bool fromFirstSeen_ = false;
  bool seen_ = false;
  double parkX_ = 0, parkY_ = 0;
};

}  // namespace vortisma
