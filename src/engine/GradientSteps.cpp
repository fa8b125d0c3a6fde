/*
 * Turns a step number into the geometry and the colour of one gradient step, without drawing it.
 * Outside the two band layouts the shapes shrink as the step grows, so they must be painted in
 * ascending order or the large ones hide the small. The colour object remembers its last result,
 * which ties its calls to the same order.
 */
#include "engine/GradientSteps.h"

#include <cmath>
#include <limits>

namespace vortisma {

float GradientMaxRadius(const ScaleArea& a, float cx, float cy) {
  auto dist = [&](float x, float y) { return std::sqrt((cx - x) * (cx - x) + (cy - y) * (cy - y)); };
  float r = dist(a.left, a.top);
  r = MaxSingle(r, dist(a.left + a.width, a.top));
  r = MaxSingle(r, dist(a.left + a.width, a.top + a.height));
  r = MaxSingle(r, dist(a.left, a.top + a.height));
  return r;
}

std::optional<GradientShape> GradientStepShape(const ScaleArea& a, int16_t n, int16_t mode,
                                               int16_t i, float cx, float cy, float maxRadius) {
  const float N = n;
  const float f = static_cast<float>(i) / N;
  const float f1 = static_cast<float>(i + 1) / N;
  const float g = static_cast<float>(n - i) / N;
  const float SL = a.left, ST = a.top, SW = a.width, SH = a.height;
  GradientShape s;
  switch (mode) {
    case 0: s.x1 = SL; s.y1 = ST + SH * f; s.x2 = SL + SW; s.y2 = ST + SH * f1; break;
    case 1: s.x1 = SL + SW * f; s.y1 = ST; s.x2 = SL + SW * f1; s.y2 = ST + SH; break;
    case 2: {
      // Each side moves in by i / 2n of the area: with n = 10 and i = 4, left is at 0.2 and right
      // at 0.8 of the width.
      const float inner = N - static_cast<float>(i) / 2.0f;
      s.x1 = SL + SW * f / 2.0f;
      s.y1 = ST + SH * f / 2.0f;
      s.x2 = SL + inner * SW / N;
      s.y2 = ST + inner * SH / N;
      break;
    }
    // Layouts 3 to 6 pin one corner (bottom right, bottom left, top left, top right) while the
    // opposite one closes in on it.
    case 3: s.x1 = SL + SW * f; s.y1 = ST + SH * f; s.x2 = SL + SW; s.y2 = ST + SH; break;
    case 4: s.x1 = SL + SW * g; s.y1 = ST + SH * f; s.x2 = SL; s.y2 = ST + SH; break;
    case 5: s.x1 = SL + SW * g; s.y1 = ST + SH * g; s.x2 = SL; s.y2 = ST; break;
    case 6: s.x1 = SL + SW * f; s.y1 = ST + SH * g; s.x2 = SL + SW; s.y2 = ST; break;
    case kGradientDiscs:
      s.disc = true;
      s.cx = cx;
      s.cy = cy;
      s.radius = static_cast<float>(n - i) * maxRadius / N;
      break;
    default: return std::nullopt;
  }
  return s;
}

GradientColours::GradientColours(uint32_t from, uint32_t to, int16_t n)
    : r1_(static_cast<int32_t>(from & 255u)),
      g1_(static_cast<int32_t>(from & 65280u)),
      b1_(static_cast<int32_t>(from & 16711680u)),
      r2_(static_cast<int32_t>(to & 255u)),
      g2_(static_cast<int32_t>(to & 65280u)),
      b2_(static_cast<int32_t>(to & 16711680u)),
      n_(n) {}

namespace {

// round(c1 + (c2 - c1) x i / n) into `value`, unless the 32-bit product overflows.
void Blend(int32_t c1, int32_t c2, int16_t i, int16_t n, int32_t& value) {
  const int64_t product = static_cast<int64_t>(c2 - c1) * i;
  // A full blue difference is 16711680, so from step 129 its product no longer fits and blue stays
  // as step 128 left it.
  if (product > std::numeric_limits<int32_t>::max() || product < std::numeric_limits<int32_t>::min()) return;
  const double v = std::nearbyint(static_cast<double>(product) / n + c1);
  value = static_cast<int32_t>(v);
}

}  // namespace

uint32_t GradientColours::Step(int16_t i) {
  // Seeds each component with its previous value, shifted back into place, because Blend may leave
  // it untouched.
  int32_t r = red_ , g = green_ * 256, b = blue_ * 65536;
  Blend(r1_, r2_, i, n_, r);
  Blend(g1_, g2_, i, n_, g);
  Blend(b1_, b2_, i, n_, b);
  red_ = r & 255;
  // The mask drops the fraction: green halfway from 0 to 255 is 32640 and gives 127, where red
  // rounds 127.5 to 128.
  green_ = (g & 65280) / 256;
  blue_ = (b & 16711680) / 65536;
  return static_cast<uint32_t>(red_ + 256 * green_ + 65536 * blue_);
}

}  // namespace vortisma
