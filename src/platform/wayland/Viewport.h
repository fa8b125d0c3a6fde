// The viewport of one surface (wp_viewport): the buffer, whatever its size, is shown at the
// size given in the compositor's logical pixels. With a buffer of the output's device size,
// each buffer pixel is one device pixel at a fractional scale too.
#pragma once
#include <cstdint>

struct wl_surface;
struct wp_viewport;
struct wp_viewporter;

namespace vortisma {

class Viewport {
 public:
  // The surface's viewport, on the viewporter's event queue; a surface may have one only.
  Viewport(wp_viewporter* viewporter, wl_surface* surface);
  ~Viewport();
  Viewport(const Viewport&) = delete;
  Viewport& operator=(const Viewport&) = delete;

  // The surface's size from its next commit on (logical pixels).
  void ShowAt(int32_t width, int32_t height);

 private:
  wp_viewport* viewport_ = nullptr;
  int32_t width_ = 0, height_ = 0;
};

}  // namespace vortisma
