/*
 * Sets the size at which one surface's buffer is shown, and sends a request only when that size
 * changes.
 */
#include "platform/wayland/Viewport.h"

#include <wayland-client.h>
#include <wayland/viewporter-client.h>

namespace vortisma {

Viewport::Viewport(wp_viewporter* viewporter, wl_surface* surface)
    : viewport_(wp_viewporter_get_viewport(viewporter, surface)) {}

Viewport::~Viewport() {
  if (viewport_ != nullptr) wp_viewport_destroy(viewport_);
}

void Viewport::ShowAt(int32_t width, int32_t height) {
  if (viewport_ == nullptr || width <= 0 || height <= 0) return;
  // The destination holds across commits, so the same size need not be sent again.
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  wp_viewport_set_destination(viewport_, width, height);
}

}  // namespace vortisma
