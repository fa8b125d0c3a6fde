// A rectangle of pixels: left and top edge, width and height.
#pragma once
#include <cstdint>

namespace vortisma {

struct PixelRect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t w = 0;
  int32_t h = 0;

  bool Empty() const { return w <= 0 || h <= 0; }
  bool operator==(const PixelRect&) const = default;
};

}  // namespace vortisma
