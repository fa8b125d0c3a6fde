// Input for the tests on a headless KWin, which has no input devices: KWin's fake-input
// device (org_kde_kwin_fake_input; KWin lets any client use it with
// KWIN_WAYLAND_NO_PERMISSION_CHECKS=1), driven by lines on standard input:
//   move DX DY     the pointer moved by (DX, DY) pixels
//   key CODE       a key (a Linux input event code: 1 is Escape) pressed and released
// Prints "ready" once the device is there and "done" after each line has reached KWin. The
// device lives until standard input ends.
#include <wayland-client.h>
#include <wayland/fake-input-client.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

namespace {

org_kde_kwin_fake_input* g_input = nullptr;

void Global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
  if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4) {
    g_input = static_cast<org_kde_kwin_fake_input*>(
        wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4));
  }
}
void GlobalRemove(void*, wl_registry*, uint32_t) {}

}  // namespace

int main() {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "fake_input: no Wayland compositor\n");
    return 1;
  }
  wl_registry* registry = wl_display_get_registry(display);
  static const wl_registry_listener kRegistry = {&Global, &GlobalRemove};
  wl_registry_add_listener(registry, &kRegistry, nullptr);
  wl_display_roundtrip(display);
  if (g_input == nullptr) {
    std::fprintf(stderr, "fake_input: the compositor offers no fake input (version 4)\n");
    return 1;
  }
  org_kde_kwin_fake_input_authenticate(g_input, "vortisma tests", "input for the tests");
  if (wl_display_roundtrip(display) < 0) return 1;
  std::printf("ready\n");
  std::fflush(stdout);

  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream words(line);
    std::string what;
    words >> what;
    if (what == "move") {
      double dx = 0, dy = 0;
      words >> dx >> dy;
      org_kde_kwin_fake_input_pointer_motion(g_input, wl_fixed_from_double(dx), wl_fixed_from_double(dy));
    } else if (what == "key") {
      uint32_t code = 0;
      words >> code;
      org_kde_kwin_fake_input_keyboard_key(g_input, code, 1);
      org_kde_kwin_fake_input_keyboard_key(g_input, code, 0);
    } else if (!what.empty()) {
      std::fprintf(stderr, "fake_input: unknown line: %s\n", line.c_str());
      continue;
    }
    if (wl_display_roundtrip(display) < 0) {
      std::fprintf(stderr, "fake_input: the compositor went away\n");
      return 1;
    }
    std::printf("done\n");
    std::fflush(stdout);
  }
  return 0;
}
