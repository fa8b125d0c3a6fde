#include "engine/Plotter.h"

namespace vortisma {

namespace {

struct Offset {
  int8_t dx, dy;
};

// Pixels of each block size, in drawing order; size n uses the first kBlockCount[n].
// Sizes 5 to 9 share one order (the 3-wide rows); 2, 3 and 4 have their own.
constexpr Offset kRows[] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
constexpr Offset kSize2[] = {{1, 0}, {0, 0}};
constexpr Offset kSize3[] = {{0, 0}, {1, 0}, {0, 1}};
constexpr Offset kSize4[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};

}  // namespace

Plotter::Plotter(const ViewState& view, const DisplaySettings& display)
    : surface_(view.DrawDC),
      frame_(dynamic_cast<FrameBuffer*>(view.DrawDC)),
      part_(frame_ == nullptr ? dynamic_cast<FrameView*>(view.DrawDC) : nullptr),
      pixelSize_(display.PixelSize),
      focalLength_(display.FocalLength),
      projection_(view) {}

void Plotter::PlotBlock(int32_t x, int32_t y, uint32_t colour) const {
  const Offset* offsets = nullptr;
  int count = 0;
  switch (pixelSize_) {
    case 2: offsets = kSize2; count = 2; break;
    case 3: offsets = kSize3; count = 3; break;
    case 4: offsets = kSize4; count = 4; break;
    case 5: case 6: case 7: case 8: case 9: offsets = kRows; count = pixelSize_; break;
    default: return;
  }
  for (int i = 0; i < count; ++i) {
    // Added as unsigned so that a coordinate at the edge of the 32-bit range wraps (far off
    // the surface) instead of overflowing.
    SetPixel(static_cast<int32_t>(static_cast<uint32_t>(x) + offsets[i].dx),
             static_cast<int32_t>(static_cast<uint32_t>(y) + offsets[i].dy), colour);
  }
}

}  // namespace vortisma
