// The one source of randomness: uniform floats in [0, 1), seedable for reproducible runs and
// reseedable from the clock when an animation sets up its surface.
#pragma once
#include <cstddef>
#include <cstdint>

namespace vortisma {

// A fixed sequence of numbers handed out in place of the generator's (tests script the draws
// with it): values[0], values[1], ..., then `after` for ever; `drawn` counts every draw.
struct RandomScript {
  const float* values = nullptr;
  std::size_t size = 0;
  float after = 0.5f;
  std::size_t drawn = 0;
};

class Random {
 public:
  explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }

  void Seed(uint64_t seed);
  // Seeds from the time, or from the stand-in for it when one is set.
  void ReseedFromClock();
  // From now on ReseedFromClock seeds with `seed` instead of the time, so that the animations
  // that reseed when they set up their surface (the previews) draw the same picture every run.
  void StandInForClock(uint64_t seed) {
    clockStandIn_ = seed;
    hasClockStandIn_ = true;
  }

  // From now on every number comes from `script` instead of the generator (nullptr: back to
  // the generator). Seeding leaves the script in place.
  void DrawFrom(RandomScript* script) { script_ = script; }

  // A fresh uniform number in [0, 1) with 24 random bits (every value exact as a float).
  float Next() {
    if (script_ != nullptr) [[unlikely]] {
      const std::size_t i = script_->drawn++;
      return i < script_->size ? script_->values[i] : script_->after;
    }
    return static_cast<float>(NextBits() >> 40) * (1.0f / 16777216.0f);
  }

 private:
  uint64_t NextBits() {
    // xoshiro256** by Blackman and Vigna (public domain algorithm).
    const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
  }
  static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

  uint64_t s_[4];
  uint64_t clockStandIn_ = 0;
  bool hasClockStandIn_ = false;
  RandomScript* script_ = nullptr;
};

}  // namespace vortisma
