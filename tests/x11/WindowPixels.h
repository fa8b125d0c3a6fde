// Reading a window back from the X server: how many of its pixels differ from a frame buffer.
#pragma once
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>

#include "platform/FrameBuffer.h"

namespace vortisma::testing {

// The window's pixels (its top-left corner, the frame's size) that differ from the frame in
// red, green or blue; -1 when the window cannot be read.
inline long CountMismatches(Display* d, Window window, const FrameBuffer& f) {
  XSync(d, False);
  XImage* image = XGetImage(d, window, 0, 0, static_cast<unsigned>(f.Width()),
                            static_cast<unsigned>(f.Height()), AllPlanes, ZPixmap);
  if (image == nullptr) return -1;
  long bad = 0;
  for (int y = 0; y < f.Height(); ++y) {
    for (int x = 0; x < f.Width(); ++x) {
      const uint32_t want = f.Data()[static_cast<std::size_t>(y) * f.Width() + x] & 0xFFFFFF;
      bad += (XGetPixel(image, x, y) & 0xFFFFFF) != want;
    }
  }
  XDestroyImage(image);
  return bad;
}

}  // namespace vortisma::testing
