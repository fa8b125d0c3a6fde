/*
 * Spreads one 64-bit seed over the generator's state words, the seed being given or made from the
 * clocks.
 */
#include "platform/Random.h"

#include <chrono>

namespace vortisma {

void Random::Seed(uint64_t seed) {
  // splitmix64 spreads one seed over the four state words.
  for (auto& word : s_) {
    seed += 0x9E3779B97F4A7C15ull;
    uint64_t z = seed;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    word = z ^ (z >> 31);
  }
}

void Random::ReseedFromClock() {
  if (hasClockStandIn_) {
    Seed(clockStandIn_);
    return;
  }
  // The steady clock may restart from a small count after a reboot, so the time of day is mixed
  // in.
  Seed(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
       static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

}  // namespace vortisma
