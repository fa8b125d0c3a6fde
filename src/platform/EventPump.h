// Gives the window system its turn: the only place input handlers run while an animation loops.
#pragma once
#include <cstdint>

namespace vortisma {

class EventPump {
 public:
  virtual ~EventPump() = default;
  // Processes the pending events once and returns.
  virtual void ProcessEvents() = 0;
  // Sleeps until an event arrives or maxMs milliseconds have passed, processing what arrived.
  virtual void WaitForEvents(int32_t maxMs) = 0;
};

}  // namespace vortisma
