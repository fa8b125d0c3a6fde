/*
 * Asks for the inhibitor once, in the constructor, and follows the compositor's answers in two
 * flags. The active event sets both, the inactive event clears only active_, so Granted() stays
 * true once the compositor has agreed.
 */
#include "platform/wayland/ShortcutsInhibitor.h"

#include <wayland-client.h>
#include <wayland/keyboard-shortcuts-inhibit-unstable-v1-client.h>

namespace vortisma {

const zwp_keyboard_shortcuts_inhibitor_v1_listener ShortcutsInhibitor::kListener = {
    [](void* data, zwp_keyboard_shortcuts_inhibitor_v1*) {
      auto* self = static_cast<ShortcutsInhibitor*>(data);
      self->active_ = true;
      self->granted_ = true;
    },
    [](void* data, zwp_keyboard_shortcuts_inhibitor_v1*) {
      static_cast<ShortcutsInhibitor*>(data)->active_ = false;
    },
};

ShortcutsInhibitor::ShortcutsInhibitor(zwp_keyboard_shortcuts_inhibit_manager_v1* manager,
                                       wl_surface* surface, wl_seat* seat)
    : surface_(surface) {
  // With one of the three missing, inhibitor_ stays null: Asked() is false and the destructor has
  // nothing to destroy.
  if (manager == nullptr || surface == nullptr || seat == nullptr) return;
  inhibitor_ = zwp_keyboard_shortcuts_inhibit_manager_v1_inhibit_shortcuts(manager, surface, seat);
  zwp_keyboard_shortcuts_inhibitor_v1_add_listener(inhibitor_, &kListener, this);
}

ShortcutsInhibitor::~ShortcutsInhibitor() {
  if (inhibitor_ != nullptr) zwp_keyboard_shortcuts_inhibitor_v1_destroy(inhibitor_);
}

}  // namespace vortisma
