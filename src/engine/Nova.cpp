#include "engine/Nova.h"

#include <cmath>

#include "engine/SpritePen.h"

namespace vortisma {

namespace {

// The inner shells at depth Z +- 0.1 x scale: 20 pixels.
void DrawMiddleShell(const SpritePen& l) {
  l.Octet(l.Unit(3.0f), l.Unit(10.0f));
  l.Octet(l.Unit(7.0f), l.Unit(5.0f));
  l.Cross(l.Unit(24.0f));
}

// The outer shells at depth Z +- 0.2 x scale: 12 pixels.
void DrawOuterShell(const SpritePen& l) {
  l.Cross(l.Unit(2.0f));
  l.Octet(l.Unit(3.0f), l.Unit(5.0f));
}

// A shell layer: centred on the projection of (X, Y, depth), which is not drawn itself.
void DrawShell(const Plotter& plot, float X, float Y, float depth, float scale, float growth,
               uint32_t colour, void (*pattern)(const SpritePen&)) {
  const float spread = scale * (plot.FocalLength() / depth) * growth;
  pattern(SpritePen(plot, plot.View().Project(X, Y, depth), spread, colour));
}

}  // namespace

void DrawNova(const Plotter& plot, float X, float Y, float Z, int16_t left, uint32_t colour,
              int16_t length, float scale) {
  // Frames run so far, 1 on the first; a count below 1 only happens for inconsistent
  // arguments and gives no growth.
  const int frame = static_cast<int>(length) - left + 1;
  const float growth =
      frame > 0 ? static_cast<float>(std::pow(static_cast<double>(frame),
                                              static_cast<double>(0.6375f)))
                : 0.0f;

  const ScreenPoint centre = plot.View().Project(X, Y, Z);
  const float s = plot.FocalLength() / Z * scale * growth;
  plot.SetPixel(centre.x, centre.y, colour);
  if (!(s > kSmallestSpread)) return;

  const SpritePen core(plot, centre, s, colour);
  core.Cross(core.Unit(16.0f));
  core.Diagonals(core.Unit(16.0f));
  core.Diagonals(core.Unit(7.0f));
  core.Cross(core.Unit(11.0f));
  core.Diagonals(core.Unit(11.0f));
  core.Octet(core.Unit(2.0f), core.Unit(24.0f));
  core.Cross(core.Unit(32.0f));

  const auto shellDepth = [Z, scale](double offset) {
    return static_cast<float>(Z + offset * scale);
  };
  DrawShell(plot, X, Y, shellDepth(0.1), scale, growth, colour, DrawMiddleShell);
  const float z2 = shellDepth(-0.1);
  if (z2 > 0.0f) DrawShell(plot, X, Y, z2, scale, growth, colour, DrawMiddleShell);
  DrawShell(plot, X, Y, shellDepth(0.2), scale, growth, colour, DrawOuterShell);
  const float z4 = shellDepth(-0.2);
  if (z4 > 0.0f) DrawShell(plot, X, Y, z4, scale, growth, colour, DrawOuterShell);
}

}  // namespace vortisma
