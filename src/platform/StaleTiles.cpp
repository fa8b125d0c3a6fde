/*
 * Keeps the grid of tile flags: Resize lays it out, Mark sets the flags a changed rectangle
 * touches, and Drain reads them back as runs.
 */
#include "platform/StaleTiles.h"

#include <algorithm>
#include <cstring>

namespace vortisma {

void StaleTiles::Resize(int32_t width, int32_t height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  tilesX_ = (width_ + (1 << kTileShiftX) - 1) >> kTileShiftX;
  tilesY_ = (height_ + (1 << kTileShiftY) - 1) >> kTileShiftY;
  flags_.assign(static_cast<std::size_t>(tilesX_) * tilesY_, 0);
  all_ = true;
}

void StaleTiles::Mark(const PixelRect& r) {
  // Drain does not look at the flags while all_ is set.
  if (all_) return;
  const int32_t x0 = std::max(0, r.x), y0 = std::max(0, r.y);
  const int32_t x1 = std::min(width_, r.x + r.w), y1 = std::min(height_, r.y + r.h);
  if (x1 <= x0 || y1 <= y0) return;
  // x1 is exclusive, hence the - 1: x = 10, w = 6 ends at 16 and marks tile 0 alone, while w = 7
  // reaches tile 1.
  const int32_t tx0 = x0 >> kTileShiftX, tx1 = (x1 - 1) >> kTileShiftX;
  for (int32_t ty = y0 >> kTileShiftY; ty <= (y1 - 1) >> kTileShiftY; ++ty) {
    std::memset(flags_.data() + static_cast<std::size_t>(ty) * tilesX_ + tx0, 1,
                static_cast<std::size_t>(tx1 - tx0 + 1));
  }
}

}  // namespace vortisma
