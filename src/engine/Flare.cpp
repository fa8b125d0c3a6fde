#include "engine/Flare.h"

#include "engine/SpritePen.h"

namespace vortisma {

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

  const SpritePen ring(plot, ScreenPoint{x, y}, s, colour);
  const float s1 = ring.Unit(1.0f), s2 = ring.Unit(2.0f);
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
  ring.Diagonals(ring.Unit(4.0f));  // E
  if (r < 0.6f) return;
  ring.Cross(ring.Unit(8.0f));
  if (r < 0.7f) return;
  if (r < 0.8f) {
    ring.Cross(ring.Unit(14.0f));  // the 14-unit cross belongs to this band only
    return;
  }
  ring.Cross(ring.Unit(16.0f));
  ring.Diagonals(ring.Unit(7.0f));
  if (r < 0.9f) return;
  ring.Cross(ring.Unit(32.0f));
  ring.Diagonals(ring.Unit(11.0f));
}

}  // namespace vortisma
