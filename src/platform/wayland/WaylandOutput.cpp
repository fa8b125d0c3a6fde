/*
 * Collects what the compositor says about one output and turns it into a consistent place, size
 * and scale. The listeners only store values as events arrive. Done, run by either protocol's done
 * event, picks the source, publishes the results together and calls onChanged if an output that
 * was already ready now differs. Both listeners hold a pointer to this object, so it must outlive
 * their proxies, which the destructor gives up.
 */
#include "platform/wayland/WaylandOutput.h"

#include <wayland-client.h>
#include <wayland/xdg-output-unstable-v1-client.h>

#include <algorithm>
#include <cmath>

namespace vortisma {

const wl_output_listener WaylandOutput::kOutputListener = {
    // geometry: the position here is what the compositor's layout says, where it says it.
    [](void* data, wl_output*, int32_t x, int32_t y, int32_t, int32_t, int32_t, const char*,
       const char*, int32_t transform) {
      auto* self = static_cast<WaylandOutput*>(data);
      self->geometryX_ = x;
      self->geometryY_ = y;
      // 90 and 270 degrees, flipped or not: the odd values.
      self->pendingTurned_ = (transform & 1) != 0;
    },
    [](void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t) {
      // A compositor may list modes that are not in use; only the current one counts.
      if ((flags & WL_OUTPUT_MODE_CURRENT) == 0) return;
      auto* self = static_cast<WaylandOutput*>(data);
      self->modeWidth_ = width;
      self->modeHeight_ = height;
    },
    [](void* data, wl_output*) { static_cast<WaylandOutput*>(data)->Done(); },
    [](void* data, wl_output*, int32_t factor) {
      // Kept at 1 or more, because Done divides by it and DeviceScale can return it.
      static_cast<WaylandOutput*>(data)->pendingScale_ = factor > 0 ? factor : 1;
    },
    [](void* data, wl_output*, const char* name) {
      static_cast<WaylandOutput*>(data)->connector_ = name != nullptr ? name : "";
    },
    [](void*, wl_output*, const char*) {},
};

const zxdg_output_v1_listener WaylandOutput::kXdgListener = {
    [](void* data, zxdg_output_v1*, int32_t x, int32_t y) {
      auto* self = static_cast<WaylandOutput*>(data);
      self->xdgX_ = x;
      self->xdgY_ = y;
    },
    [](void* data, zxdg_output_v1*, int32_t width, int32_t height) {
      auto* self = static_cast<WaylandOutput*>(data);
      self->xdgWidth_ = width;
      self->xdgHeight_ = height;
    },
    // Before version 3 xdg-output has a done of its own; from then on wl_output's counts.
    [](void* data, zxdg_output_v1*) { static_cast<WaylandOutput*>(data)->Done(); },
    [](void* data, zxdg_output_v1*, const char* name) {
      auto* self = static_cast<WaylandOutput*>(data);
      // Only fills a gap: a name from wl_output wins, whichever of the two comes first.
      if (self->connector_.empty() && name != nullptr) self->connector_ = name;
    },
    [](void*, zxdg_output_v1*, const char*) {},
};

WaylandOutput::WaylandOutput(wl_output* output, uint32_t name, zxdg_output_manager_v1* xdgOutputs)
    : output_(output), name_(name) {
  wl_output_add_listener(output_, &kOutputListener, this);
  UseXdgOutputs(xdgOutputs);
}

WaylandOutput::~WaylandOutput() {
  if (xdg_ != nullptr) zxdg_output_v1_destroy(xdg_);
  // Release tells the compositor that the output is no longer used, but older versions lack that
  // request, so there only the local proxy is dropped.
  if (wl_output_get_version(output_) >= WL_OUTPUT_RELEASE_SINCE_VERSION) {
    wl_output_release(output_);
  } else {
    wl_output_destroy(output_);
  }
}

void WaylandOutput::UseXdgOutputs(zxdg_output_manager_v1* xdgOutputs) {
  // Does nothing without a manager or on a repeated call, so the constructor may pass null and a
  // later call can still supply it.
  if (xdgOutputs == nullptr || xdg_ != nullptr) return;
  xdg_ = zxdg_output_manager_v1_get_xdg_output(xdgOutputs, output_);
  zxdg_output_v1_add_listener(xdg_, &kXdgListener, this);
}

double WaylandOutput::DeviceScale() const {
  const bool logical = xdg_ != nullptr && xdgWidth_ > 0 && xdgHeight_ > 0;
  if (!logical || ModeWidth() <= 0) return scale_;
  // To the nearest 120th, the unit compositors give fractional scales in.
  const double measured = static_cast<double>(ModeWidth()) / xdgWidth_;
  // Logical sizes are whole pixels, so the plain ratio is slightly off: 2560 / 1707 is 1.4997,
  // times 120 is 179.97, rounded to 180, which gives 1.5.
  const double scale = std::round(measured * 120.0) / 120.0;
  return scale > 0 ? scale : 1.0;
}

void WaylandOutput::Done() {
  const bool xdg = xdg_ != nullptr && xdgWidth_ > 0 && xdgHeight_ > 0;
  const int32_t x = xdg ? xdgX_ : geometryX_, y = xdg ? xdgY_ : geometryY_;
  // Without xdg-output the logical size is the mode shrunk by the whole-number scale.
  const int32_t w = xdg ? xdgWidth_
                        : (pendingTurned_ ? modeHeight_ : modeWidth_) / std::max(1, pendingScale_);
  const int32_t h = xdg ? xdgHeight_
                        : (pendingTurned_ ? modeWidth_ : modeHeight_) / std::max(1, pendingScale_);
  // Taken before the fields are overwritten, so that an output becoming ready for the first time
  // does not call onChanged.
  const bool wasReady = Ready();
  const bool changed = x != x_ || y != y_ || w != width_ || h != height_ ||
                       pendingScale_ != scale_ || pendingTurned_ != turned_ ||
                       modeWidth_ != shownModeWidth_ || modeHeight_ != shownModeHeight_;
  x_ = x;
  y_ = y;
  width_ = w;
  height_ = h;
  scale_ = pendingScale_;
  turned_ = pendingTurned_;
  shownModeWidth_ = modeWidth_;
  shownModeHeight_ = modeHeight_;
  done_ = true;
  if (wasReady && changed && onChanged) onChanged();
}

}  // namespace vortisma
