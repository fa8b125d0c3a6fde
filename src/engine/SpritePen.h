// The building blocks of the sprite patterns (flare and nova) and the size below which a
// sprite shows its centre only.
#pragma once
#include <cstdint>

#include "engine/PixelRounding.h"
#include "engine/Plotter.h"
#include "engine/Projection.h"

namespace vortisma {

inline constexpr float kSmallestSpread = 0.03125f;

// A pen for the flare and nova patterns: points (a, b) in units of the spread around a
// centre, each drawn at (round(x + a x s), round(y + b x s)) with the products in single
// precision, and the crosses, diagonals and octets the patterns are made of.
class SpritePen {
 public:
  SpritePen(const Plotter& plot, ScreenPoint centre, float spread, uint32_t colour)
      : plot_(plot), centre_(centre), spread_(spread), colour_(colour) {}

  float Unit(float a) const { return a * spread_; }
  void Point(float unitA, float unitB) const {
    plot_.SetPixel(RoundPixel(static_cast<double>(centre_.x) + unitA),
                   RoundPixel(static_cast<double>(centre_.y) + unitB), colour_);
  }
  void Cross(float k) const {
    Point(-k, 0.0f);
    Point(k, 0.0f);
    Point(0.0f, -k);
    Point(0.0f, k);
  }
  void Diagonals(float k) const {
    Point(-k, -k);
    Point(k, -k);
    Point(-k, k);
    Point(k, k);
  }
  // (-a,-b) (a,-b) (-a,b) (a,b) (-b,-a) (b,-a) (-b,a) (b,a)
  void Octet(float a, float b) const {
    Point(-a, -b);
    Point(a, -b);
    Point(-a, b);
    Point(a, b);
    Point(-b, -a);
    Point(b, -a);
    Point(-b, a);
    Point(b, a);
  }

 private:
  const Plotter& plot_;
  ScreenPoint centre_;
  float spread_;
  uint32_t colour_;
};

}  // namespace vortisma
