// Rounding to the nearest integer with ties to even, and checked conversions to the
// 16- and 32-bit integer types that settings and engine values use.
#pragma once
#include <cmath>
#include <cstdint>
#include <optional>

namespace vortisma {

// Nearest integer, ties to even (2.5 -> 2, 3.5 -> 4), as a floating-point value.
inline double RoundHalfEven(double v) { return std::nearbyint(v); }
inline float RoundHalfEven(float v) { return std::nearbyintf(v); }

// Rounds ties-to-even and converts; nothing when the value is NaN or outside the type.
inline std::optional<int16_t> ToInt16(double v) {
  const double r = std::nearbyint(v);
  if (!(r >= -32768.0 && r <= 32767.0)) return std::nullopt;
  return static_cast<int16_t>(r);
}
inline std::optional<int32_t> ToInt32(double v) {
  const double r = std::nearbyint(v);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) return std::nullopt;
  return static_cast<int32_t>(r);
}

// Rounds ties-to-even into a 32-bit integer; for values known to be in range (pixel
// coordinates, view constants). Out-of-range values saturate instead of being undefined.
inline int32_t RoundToInt32(double v) {
  const double r = std::nearbyint(v);
  if (r >= 2147483647.0) return INT32_MAX;
  if (r <= -2147483648.0) return INT32_MIN;
  if (r != r) return 0;
  return static_cast<int32_t>(r);
}

}  // namespace vortisma
