// The compositor's keyboard shortcuts held back while one of our surfaces has the keyboard
// (zwp_keyboard_shortcuts_inhibitor_v1): the screen saver's keys are its own, and a shortcut
// such as GNOME's Super key no longer opens something over it.
#pragma once

struct wl_seat;
struct wl_surface;
struct zwp_keyboard_shortcuts_inhibit_manager_v1;
struct zwp_keyboard_shortcuts_inhibitor_v1;
struct zwp_keyboard_shortcuts_inhibitor_v1_listener;

namespace vortisma {

class ShortcutsInhibitor {
 public:
  // Asks for the surface on the seat, on the manager's event queue; does nothing when either
  // is missing (a compositor that does not offer it).
  ShortcutsInhibitor(zwp_keyboard_shortcuts_inhibit_manager_v1* manager, wl_surface* surface,
                     wl_seat* seat);
  ~ShortcutsInhibitor();
  ShortcutsInhibitor(const ShortcutsInhibitor&) = delete;
  ShortcutsInhibitor& operator=(const ShortcutsInhibitor&) = delete;

  wl_surface* Surface() const { return surface_; }
  // The compositor holds its shortcuts back now (the surface has the keyboard and the
  // compositor agreed).
  bool Active() const { return active_; }
  // The compositor was asked (it offers the protocol, and there was a surface and a seat).
  bool Asked() const { return inhibitor_ != nullptr; }
  // The compositor agreed at some time (GNOME asks the user first, the first time).
  bool Granted() const { return granted_; }

 private:
  static const zwp_keyboard_shortcuts_inhibitor_v1_listener kListener;
  zwp_keyboard_shortcuts_inhibitor_v1* inhibitor_ = nullptr;
  wl_surface* surface_ = nullptr;
  bool active_ = false;
  bool granted_ = false;
};

}  // namespace vortisma
