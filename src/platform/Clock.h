// The millisecond tick the animation loops are paced by (wraps after 2^32 ms).
#pragma once
#include <cstdint>
#include <cstdlib>

namespace vortisma {

// |a - b| of two wrapping 32-bit ticks, the difference taken as a signed 32-bit value.
inline int64_t TickDistance(uint32_t a, uint32_t b) {
  return std::llabs(static_cast<int64_t>(static_cast<int32_t>(a - b)));
}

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
