// Frame-buffer pixels (rows of 32-bit 0x..RRGGBB) in an XImage: whether the image holds them
// as they are, and converting them into the image's own pixel layout where it does not.
#pragma once
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstddef>
#include <cstdint>

#include "platform/x11/X11Pixels.h"

namespace vortisma {

// True when the image's pixels are laid out as the frame buffer's (rows may be longer).
inline bool HoldsRgb32(const XImage* image) {
  return image->bits_per_pixel == 32 && image->red_mask == 0xFF0000ul &&
         image->green_mask == 0xFF00ul && image->blue_mask == 0xFFul &&
         image->byte_order == LSBFirst;
}

// Writes w x h pixels, the first at `from` and its rows `stride` pixels apart, into the image
// at (x, y), each converted to the image's pixel layout.
inline void ConvertInto(XImage* image, int x, int y, const uint32_t* from, std::size_t stride,
                        int w, int h) {
  for (int row = 0; row < h; ++row) {
    const uint32_t* src = from + static_cast<std::size_t>(row) * stride;
    for (int col = 0; col < w; ++col) {
      const uint32_t p = src[col];
      XPutPixel(image, x + col, y + row,
                PixelOfMasks((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF, image->red_mask,
                             image->green_mask, image->blue_mask));
    }
  }
}

}  // namespace vortisma
