#include "engine/Flare.h"

namespace vortisma {

namespace {

// Below this size a flare or nova shows its centre only.
constexpr float kSmallestSpread = 0.03125f;

class RingPainter {
 public:
  RingPainter(const Plotter& plot, int32_t x, int32_t y, uint32_t colour)
      : plot_(plot), x_(x), y_(y), colour_(colour) {}

  // The point (a, b) in units where unitA and unitB are the single-precision products a x s
  // and b x s.
  void Point(float unitA, float unitB) const {
    plot_.SetPixel(RoundPixel(static_cast<double>(x_) + unitA),
                   RoundPixel(static_cast<double>(y_) + unitB), colour_);
  }
  // (-k,0) (k,0) (0,-k) (0,k)
  void Cross(float k) const {
    Point(-k, 0.0f);
    Point(k, 0.0f);
    Point(0.0f, -k);
    Point(0.0f, k);
  }
  // (-k,-k) (k,-k) (-k,k) (k,k)
  void Diagonals(float k) const {
    Point(-k, -k);
    Point(k, -k);
    Point(-k, k);
    Point(k, k);
  }

 private:
  const Plotter& plot_;
  int32_t x_, y_;
  uint32_t colour_;
};

}  // namespace

void DrawFlare(const Plotter& plot, int32_t x, int32_t y, float depth, int16_t left,
               int16_t length, float scale, uint32_t colour) {
  const float s = plot.FocalLength() / depth * scale;
  plot.SetPixel(x, y, colour);
  if (!(s > kSmallestSpread)) return;
  // The fraction left, compared unrounded with 0.1 as a single, then rounded to a single
  // for the bands. A zero length leaves it at 0: centre only.
  const double q = length != 0 ? static_cast<double>(left) / length : 0.0;
  if (q < static_cast<double>(0.1f)) return;
  const float r = static_cast<float>(q);

  const float s1 = 1.0f * s, s2 = 2.0f * s, s4 = 4.0f * s, s7 = 7.0f * s, s8 = 8.0f * s;
  const float s11 = 11.0f * s, s14 = 14.0f * s, s16 = 16.0f * s, s32 = 32.0f * s;
  const RingPainter ring(plot, x, y, colour);
  ring.Point(-s1, 0.0f);  // A
  ring.Point(s1, 0.0f);
  if (r < 0.2f) return;
  ring.Point(0.0f, -s1);  // B
  ring.Point(0.0f, s1);
  if (r < 0.3f) return;
  ring.Point(-s2, 0.0f);  // C
  ring.Point(s2, 0.0f);
  if (r < 0.4f) return;
  ring.Point(0.0f, -s2);  // D
  ring.Point(0.0f, s2);
  if (r < 0.5f) return;
  ring.Diagonals(s4);  // E
  if (r < 0.6f) return;
  ring.Cross(s8);
  if (r < 0.7f) return;
  if (r < 0.8f) {
    ring.Cross(s14);  // the 14-unit cross belongs to this band only
    return;
  }
  ring.Cross(s16);
  ring.Diagonals(s7);
  if (r < 0.9f) return;
  ring.Cross(s32);
  ring.Diagonals(s11);
}

}  // namespace vortisma
