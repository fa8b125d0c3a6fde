// The arithmetic of a stepped colour gradient: the shape each step covers in one of eight
// layouts (bands, nested rectangles, rectangles from a corner, concentric discs) and the
// colour of each step. The drawing itself belongs to whoever owns the canvas.
#pragma once
#include <cstdint>
#include <optional>

namespace vortisma {

inline constexpr int16_t kGradientModeCount = 8;  // layouts 0..7
inline constexpr int16_t kGradientDiscs = 7;      // the layout of concentric discs

// The larger of two values; b when they are equal.
inline float MaxSingle(float a, float b) { return a > b ? a : b; }

// A drawing area in its own scale units: left, top, width and height.
struct ScaleArea {
  float left = 0;
  float top = 0;
  float width = 0;
  float height = 0;
};

// What step i draws: a filled rectangle given by two opposite corners, or a disc.
struct GradientShape {
  bool disc = false;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // rectangle corners
  float cx = 0, cy = 0, radius = 0;       // disc
};

// The distance from (cx, cy) to the farthest corner of the area.
float GradientMaxRadius(const ScaleArea& area, float cx, float cy);

// The shape of step i of n in layout mode; nothing for a mode outside 0..7. maxRadius is
// GradientMaxRadius of the centre and only matters to the discs.
std::optional<GradientShape> GradientStepShape(const ScaleArea& area, int16_t n, int16_t mode,
                                               int16_t i, float cx, float cy, float maxRadius);

// The colours of the steps from `from` towards `to` (red + 256 x green + 65536 x blue). Red
// is rounded, green and blue are interpolated while still shifted up and so come out
// truncated. Each component's difference x step is a 32-bit product: a product that does
// not fit leaves that component at its value of the previous step (0 at first).
class GradientColours {
 public:
  GradientColours(uint32_t from, uint32_t to, int16_t n);
  uint32_t Step(int16_t i);

 private:
  int32_t r1_, g1_, b1_, r2_, g2_, b2_;
  int16_t n_;
  int32_t red_ = 0, green_ = 0, blue_ = 0;
};

}  // namespace vortisma
