// The millisecond tick the animation loops are paced by (wraps after 2^32 ms).
#pragma once
#include <cstdint>

namespace vortisma {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual uint32_t TickCount() = 0;
};

// Milliseconds of a steady clock, truncated to 32 bits.
class SteadyClock final : public Clock {
 public:
  uint32_t TickCount() override;
};

}  // namespace vortisma
