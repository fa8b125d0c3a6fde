// Rounding a computed screen position to a pixel coordinate: nearest, ties to even. A value
// that no 32-bit coordinate can hold (too large, NaN) becomes a point far off every surface.
#pragma once
#include <cmath>
#include <cstdint>

namespace vortisma {

// Lies outside every surface, and stays outside when a pixel block or pattern offset of a
// few pixels is added to it.
inline constexpr int32_t kOffSurface = INT32_MIN / 2;

inline int32_t RoundPixel(double v) {
  // std::rint rounds exactly like std::nearbyint under the default rounding mode (ties to
  // even); it only differs in raising the inexact flag, and compiles to a few instructions
  // instead of a library call, which matters at two roundings per star per frame.
  if (!(v > -1073741824.0 && v < 1073741824.0)) return kOffSurface;
  return static_cast<int32_t>(std::rint(v));
}

}  // namespace vortisma
