// Which parts of a buffer are older than the frame it is to show: one flag per tile of
// 16 x 8 pixels, set by every rectangle that changed since the buffer was last brought up to
// date. A buffer that misses several frames gets each changed tile once, however often it
// changed in between.
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/PixelRect.h"

namespace vortisma {

class StaleTiles {
 public:
  static constexpr int kTileShiftX = 4;
  static constexpr int kTileShiftY = 3;

  // A buffer of width x height: all of it stale.
  void Resize(int32_t width, int32_t height);
  // The tiles the rectangle reaches (the part inside the buffer).
  void Mark(const PixelRect& r);
  void MarkAll() { all_ = true; }
  bool All() const { return all_; }

  // Calls copy(rect) for every run of stale tiles along a row of tiles (the whole buffer
  // once when all of it is stale), clipped to the buffer, then counts nothing as stale.
  template <typename Copy>
  void Drain(Copy copy);

 private:
  int32_t width_ = 0, height_ = 0, tilesX_ = 0, tilesY_ = 0;
  bool all_ = true;
  std::vector<uint8_t> flags_;
};

template <typename Copy>
void StaleTiles::Drain(Copy copy) {
  if (all_) {
    if (width_ > 0 && height_ > 0) copy(PixelRect{0, 0, width_, height_});
  } else {
    for (int32_t ty = 0; ty < tilesY_; ++ty) {
      uint8_t* row = flags_.data() + static_cast<std::size_t>(ty) * tilesX_;
      const int32_t top = ty << kTileShiftY;
      const int32_t h = std::min(1 << kTileShiftY, height_ - top);
      for (int32_t tx = 0; tx < tilesX_;) {
        if (row[tx] == 0) {
          ++tx;
          continue;
        }
        const int32_t begin = tx;
        while (tx < tilesX_ && row[tx] != 0) ++tx;
        const int32_t left = begin << kTileShiftX;
        copy(PixelRect{left, top, std::min(tx << kTileShiftX, width_) - left, h});
      }
    }
  }
  all_ = false;
  std::fill(flags_.begin(), flags_.end(), uint8_t{0});
}

}  // namespace vortisma
