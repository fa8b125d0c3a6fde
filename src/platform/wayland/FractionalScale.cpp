/*
 * Keeps the last scale the compositor preferred for one surface and tells the owner of each real
 * change, storing the value first so that a handler that calls Scale() reads the new one.
 */
#include "platform/wayland/FractionalScale.h"

#include <wayland-client.h>
#include <wayland/fractional-scale-v1-client.h>

namespace vortisma {

FractionalScale::FractionalScale(wp_fractional_scale_manager_v1* manager, wl_surface* surface)
    : object_(wp_fractional_scale_manager_v1_get_fractional_scale(manager, surface)) {
  static const wp_fractional_scale_v1_listener listener = {&FractionalScale::Preferred};
  wp_fractional_scale_v1_add_listener(object_, &listener, this);
}

FractionalScale::~FractionalScale() {
  if (object_ != nullptr) wp_fractional_scale_v1_destroy(object_);
}

void FractionalScale::Preferred(void* data, wp_fractional_scale_v1*, uint32_t scale) {
  auto* self = static_cast<FractionalScale*>(data);
  // Zero means "not known yet" to Known(), so it is never stored, and a repeated value is no
  // change to report.
  if (scale == 0 || scale == self->preferred_) return;
  self->preferred_ = scale;
  if (self->onChanged) self->onChanged();
}

}  // namespace vortisma
