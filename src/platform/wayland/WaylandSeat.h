// The keyboard and pointer of the compositor's seat, for surfaces of our own connection:
// every key pressed, every button pressed and every movement over one of them, with the
// pointer hidden over them.
#pragma once
#include <cstdint>
#include <functional>

struct wl_keyboard;
struct wl_pointer;
struct wl_seat;
struct wl_surface;
struct wl_seat_listener;
struct wl_keyboard_listener;
struct wl_pointer_listener;

namespace vortisma {

class WaylandSeat {
 public:
  explicit WaylandSeat(wl_seat* seat);
  ~WaylandSeat();
  WaylandSeat(const WaylandSeat&) = delete;
  WaylandSeat& operator=(const WaylandSeat&) = delete;

  // A key went down (its Linux input code).
  std::function<void(uint32_t key)> onKey;
  // A button went down (its Linux input code: 0x110 left, 0x111 right, 0x112 middle).
  std::function<void(wl_surface* surface, uint32_t button)> onButton;
  // The pointer is at (x, y) of the surface: where it entered, or where it moved.
  std::function<void(wl_surface* surface, double x, double y)> onMotion;
  // The keyboard went to the surface, or (null) away from the last one.
  std::function<void(wl_surface* surface)> onKeyboardFocus;

 private:
  void Capabilities(uint32_t caps);
  static const wl_seat_listener kSeatListener;
  static const wl_keyboard_listener kKeyboardListener;
  static const wl_pointer_listener kPointerListener;

  wl_seat* seat_ = nullptr;
  wl_keyboard* keyboard_ = nullptr;
  wl_pointer* pointer_ = nullptr;
  wl_surface* over_ = nullptr;  // the surface the pointer is over
};

}  // namespace vortisma
