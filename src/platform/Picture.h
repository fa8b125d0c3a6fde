// What a window or surface shows: the frame, and opaque boxes over it (the labels painted over
// the picture under them), later ones over earlier ones; all in the frame's coordinates.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/PixelRect.h"

namespace vortisma {

struct PictureBox {
  PixelRect box;
  const uint32_t* pixels = nullptr;  // box.w x box.h, rows of `stride` pixels
  int32_t stride = 0;
};
struct Picture {
  const uint32_t* pixels = nullptr;
  int32_t stride = 0;  // pixels per row
  int32_t width = 0, height = 0;
  const std::vector<PictureBox>* boxes = nullptr;
};

}  // namespace vortisma
