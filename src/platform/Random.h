// The one source of randomness: uniform floats in [0, 1), seedable for reproducible runs and
// reseedable from the clock when an animation sets up its surface.
#pragma once
#include <cstdint>

namespace vortisma {

class Random {
 public:
  explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }

  void Seed(uint64_t seed);
  void ReseedFromClock();

  // A fresh uniform number in [0, 1) with 24 random bits (every value exact as a float).
  float Next() {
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
};

}  // namespace vortisma
