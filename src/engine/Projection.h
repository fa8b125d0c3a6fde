// The perspective projection from camera space (eye at the origin looking along +Z, X to the
// right, Y downwards) to screen pixels, with the view constants of one surface.
#pragma once
#include <cstdint>

#include "engine/PixelRounding.h"
#include "engine/ViewState.h"

namespace vortisma {

struct ScreenPoint {
  int32_t x = 0;
  int32_t y = 0;
};

// Points nearer than this (or behind the eye) are not drawn.
inline constexpr float kNearestDepth = 0.001f;

class Projection {
 public:
  explicit Projection(const ViewState& view)
      : scaleX_(view.ProjScaleX), scaleY_(view.ProjScaleY), centerX_(view.CenterX),
        centerY_(view.CenterY) {}

  // For Z > kNearestDepth: round(X / Z x ProjScaleX + CenterX), round(Y / Z x ProjScaleY +
  // CenterY). The quotient and the product are single precision; the centre is added to
  // the single-precision product exactly.
  ScreenPoint Project(float X, float Y, float Z) const {
    return {RoundPixel(static_cast<double>(X / Z * scaleX_) + centerX_),
            RoundPixel(static_cast<double>(Y / Z * scaleY_) + centerY_)};
  }

 private:
  float scaleX_;
  float scaleY_;
  int32_t centerX_;
  int32_t centerY_;
};

}  // namespace vortisma
