/*
 * Turns the seat's keyboard and pointer events into the owner's callbacks, leaving out any that
 * are not set. Capabilities creates and releases the two devices as the compositor announces them,
 * and each new device gets its listener at once. The pointer's enter event stores the surface in
 * over_, because later motion and button events do not name one; leave clears it.
 */
#include "platform/wayland/WaylandSeat.h"

#include <unistd.h>
#include <wayland-client.h>

namespace vortisma {

const wl_seat_listener WaylandSeat::kSeatListener = {
    [](void* data, wl_seat*, uint32_t caps) { static_cast<WaylandSeat*>(data)->Capabilities(caps); },
    [](void*, wl_seat*, const char*) {},
};

// The keymap's descriptor is ours once it arrives, so it is closed, or each keymap would leak one.
// Gaining focus passes on the surface, losing it passes null. Keys are raw Linux codes (Escape is
// 1), and releases are dropped.
const wl_keyboard_listener WaylandSeat::kKeyboardListener = {
    // keymap: no key is translated, every key counts the same.
    [](void*, wl_keyboard*, uint32_t, int32_t fd, uint32_t) { close(fd); },
    [](void* data, wl_keyboard*, uint32_t, wl_surface* surface, wl_array*) {
      auto* self = static_cast<WaylandSeat*>(data);
      if (self->onKeyboardFocus) self->onKeyboardFocus(surface);
    },
    [](void* data, wl_keyboard*, uint32_t, wl_surface*) {
      auto* self = static_cast<WaylandSeat*>(data);
      if (self->onKeyboardFocus) self->onKeyboardFocus(nullptr);
    },
    [](void* data, wl_keyboard*, uint32_t, uint32_t, uint32_t key, uint32_t state) {
      auto* self = static_cast<WaylandSeat*>(data);
      if (state == WL_KEYBOARD_KEY_STATE_PRESSED && self->onKey) self->onKey(key);
    },
    [](void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {},
    [](void*, wl_keyboard*, int32_t, int32_t) {},
};

// Scrolling is ignored, but its entries must stay: libwayland aborts when an event arrives for a
// null handler.
const wl_pointer_listener WaylandSeat::kPointerListener = {
    // enter: no pointer shows over our surfaces.
    [](void* data, wl_pointer* pointer, uint32_t serial, wl_surface* surface, wl_fixed_t x,
       wl_fixed_t y) {
      auto* self = static_cast<WaylandSeat*>(data);
      // A null surface hides the pointer. This is repeated on every enter, since the request needs
      // that event's serial.
      wl_pointer_set_cursor(pointer, serial, nullptr, 0, 0);
      self->over_ = surface;
      // Enter already carries a position, and no motion need follow until the pointer moves, so it
      // is reported as motion.
      if (self->onMotion) self->onMotion(surface, wl_fixed_to_double(x), wl_fixed_to_double(y));
    },
    [](void* data, wl_pointer*, uint32_t, wl_surface*) { static_cast<WaylandSeat*>(data)->over_ = nullptr; },
    [](void* data, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y) {
      auto* self = static_cast<WaylandSeat*>(data);
      if (self->over_ != nullptr && self->onMotion) {
        self->onMotion(self->over_, wl_fixed_to_double(x), wl_fixed_to_double(y));
      }
    },
    [](void* data, wl_pointer*, uint32_t, uint32_t, uint32_t button, uint32_t state) {
      auto* self = static_cast<WaylandSeat*>(data);
      // The surface passed on is null when the pointer is over none.
      if (state == WL_POINTER_BUTTON_STATE_PRESSED && self->onButton) self->onButton(self->over_, button);
    },
    [](void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {},
    [](void*, wl_pointer*) {},
    [](void*, wl_pointer*, uint32_t) {},
    [](void*, wl_pointer*, uint32_t, uint32_t) {},
    [](void*, wl_pointer*, uint32_t, int32_t) {},
    [](void*, wl_pointer*, uint32_t, int32_t) {},
};

WaylandSeat::WaylandSeat(wl_seat* seat) : seat_(seat) {
  if (seat_ != nullptr) wl_seat_add_listener(seat_, &kSeatListener, this);
}

WaylandSeat::~WaylandSeat() {
  // Picks the request by the version the proxy was bound at, as release exists only from a certain
  // version on. A device never created is skipped. The seat itself is not given up here.
  auto release = [](auto* proxy, auto releaser, auto destroyer, uint32_t since) {
    if (proxy == nullptr) return;
    if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(proxy)) >= since) {
      releaser(proxy);
    } else {
      destroyer(proxy);
    }
  };
  release(keyboard_, wl_keyboard_release, wl_keyboard_destroy, WL_KEYBOARD_RELEASE_SINCE_VERSION);
  release(pointer_, wl_pointer_release, wl_pointer_destroy, WL_POINTER_RELEASE_SINCE_VERSION);
}

// Each event carries the full set of devices, not a difference: going from 3 (pointer and
// keyboard) to 1 releases the keyboard and leaves the pointer alone. The null checks keep a
// repeated announcement from creating a second device.
void WaylandSeat::Capabilities(uint32_t caps) {
  const bool keyboard = (caps & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
  const bool pointer = (caps & WL_SEAT_CAPABILITY_POINTER) != 0;
  if (keyboard && keyboard_ == nullptr) {
    keyboard_ = wl_seat_get_keyboard(seat_);
    wl_keyboard_add_listener(keyboard_, &kKeyboardListener, this);
  } else if (!keyboard && keyboard_ != nullptr) {
    wl_keyboard_release(keyboard_);
    keyboard_ = nullptr;
  }
  if (pointer && pointer_ == nullptr) {
    pointer_ = wl_seat_get_pointer(seat_);
    wl_pointer_add_listener(pointer_, &kPointerListener, this);
  } else if (!pointer && pointer_ != nullptr) {
    wl_pointer_release(pointer_);
    pointer_ = nullptr;
    // A released pointer sends no leave event, so the surface is forgotten here.
    over_ = nullptr;
  }
}

}  // namespace vortisma
