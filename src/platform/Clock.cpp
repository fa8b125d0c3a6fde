/*
 * Turns the steady clock into ticks whose uint32_t differences survive one wrap.
 */
#include "platform/Clock.h"

#include <chrono>

namespace vortisma {

uint32_t SteadyClock::TickCount() {
  using namespace std::chrono;
  return static_cast<uint32_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace vortisma
