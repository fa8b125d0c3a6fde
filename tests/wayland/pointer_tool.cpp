// A pointer for the Wayland tests: a virtual pointer device on the compositor's seat, driven
// by lines on standard input, so that a headless compositor (which has no input devices) has
// a pointer the program under test sees.
//   move X Y W H     the pointer to (X, Y) of a W x H extent spanning every output
//   press BUTTON     a button down (left, right or middle)
//   release BUTTON   and up
// The device lives until standard input ends.
#include <wayland-client.h>
#include <wayland/wlr-virtual-pointer-unstable-v1-client.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

namespace {

zwlr_virtual_pointer_manager_v1* g_manager = nullptr;
wl_seat* g_seat = nullptr;

void Global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
  if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
    g_manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
  } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && g_seat == nullptr) {
    g_seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  }
}

void GlobalRemove(void*, wl_registry*, uint32_t) {}

uint32_t ButtonCode(const std::string& name) {
  if (name == "left") return 0x110;
  if (name == "right") return 0x111;
  if (name == "middle") return 0x112;
  return 0;
}

}  // namespace

int main() {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "pointer_tool: no Wayland compositor\n");
    return 1;
  }
  wl_registry* registry = wl_display_get_registry(display);
  static const wl_registry_listener listener = {&Global, &GlobalRemove};
  wl_registry_add_listener(registry, &listener, nullptr);
  wl_display_roundtrip(display);
  if (g_manager == nullptr) {
    std::fprintf(stderr, "pointer_tool: the compositor offers no virtual pointer\n");
    return 1;
  }
  zwlr_virtual_pointer_v1* pointer =
      zwlr_virtual_pointer_manager_v1_create_virtual_pointer(g_manager, g_seat);
  wl_display_roundtrip(display);
  std::printf("ready\n");
  std::fflush(stdout);
  uint32_t time = 1;
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream in(line);
    std::string verb;
    in >> verb;
    time += 10;
    if (verb == "move") {
      uint32_t x = 0, y = 0, w = 1, h = 1;
      in >> x >> y >> w >> h;
      zwlr_virtual_pointer_v1_motion_absolute(pointer, time, x, y, w, h);
    } else if (verb == "press" || verb == "release") {
      std::string button;
      in >> button;
      zwlr_virtual_pointer_v1_button(pointer, time, ButtonCode(button),
                                     verb == "press" ? WL_POINTER_BUTTON_STATE_PRESSED
                                                     : WL_POINTER_BUTTON_STATE_RELEASED);
    } else {
      continue;
    }
    zwlr_virtual_pointer_v1_frame(pointer);
    wl_display_roundtrip(display);
  }
  zwlr_virtual_pointer_v1_destroy(pointer);
  wl_display_roundtrip(display);
  wl_display_disconnect(display);
  return 0;
}
