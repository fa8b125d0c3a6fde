// A program that holds the screen awake, as a video player does, for the Wayland tests: a
// small xdg toplevel window of one colour with an idle inhibitor on its surface
// (zwp_idle_inhibitor_v1), held until the process is killed. Compositors honour an inhibitor
// only while its surface is visible, hence the window. Prints "ready" once the window has
// been shown and the inhibitor made.
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <wayland/idle-inhibit-unstable-v1-client.h>
#include <wayland/xdg-shell-client.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

struct Globals {
  wl_compositor* compositor = nullptr;
  wl_shm* shm = nullptr;
  xdg_wm_base* wmBase = nullptr;
  zwp_idle_inhibit_manager_v1* inhibitManager = nullptr;
  bool configured = false;
};

void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
  auto* g = static_cast<Globals*>(data);
  if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
    g->compositor = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 1));
  } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
    g->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
  } else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0) {
    g->wmBase = static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
  } else if (std::strcmp(interface, zwp_idle_inhibit_manager_v1_interface.name) == 0) {
    g->inhibitManager = static_cast<zwp_idle_inhibit_manager_v1*>(
        wl_registry_bind(registry, name, &zwp_idle_inhibit_manager_v1_interface, 1));
  }
}
void GlobalRemove(void*, wl_registry*, uint32_t) {}

// A buffer of w x h pixels of one colour in shared memory.
wl_buffer* SolidBuffer(wl_shm* shm, int w, int h, uint32_t argb) {
  const int stride = w * 4, size = stride * h;
  const int fd = memfd_create("idle-inhibitor", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, size) != 0) return nullptr;
  void* pixels = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (pixels == MAP_FAILED) {
    close(fd);
    return nullptr;
  }
  auto* p = static_cast<uint32_t*>(pixels);
  for (int i = 0; i < w * h; ++i) p[i] = argb;
  munmap(pixels, size);
  wl_shm_pool* pool = wl_shm_create_pool(shm, fd, size);
  wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, w, h, stride, WL_SHM_FORMAT_ARGB8888);
  wl_shm_pool_destroy(pool);
  close(fd);
  return buffer;
}

}  // namespace

int main() {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "idle_inhibitor: no Wayland compositor\n");
    return 1;
  }
  Globals g;
  wl_registry* registry = wl_display_get_registry(display);
  static const wl_registry_listener kRegistry = {&Global, &GlobalRemove};
  wl_registry_add_listener(registry, &kRegistry, &g);
  wl_display_roundtrip(display);
  if (g.compositor == nullptr || g.shm == nullptr || g.wmBase == nullptr) {
    std::fprintf(stderr, "idle_inhibitor: the compositor offers no xdg-shell windows\n");
    return 1;
  }
  if (g.inhibitManager == nullptr) {
    std::fprintf(stderr, "idle_inhibitor: the compositor offers no idle inhibitors\n");
    return 1;
  }
  static const xdg_wm_base_listener kWmBase = {
      [](void*, xdg_wm_base* base, uint32_t serial) { xdg_wm_base_pong(base, serial); }};
  xdg_wm_base_add_listener(g.wmBase, &kWmBase, nullptr);

  wl_surface* surface = wl_compositor_create_surface(g.compositor);
  xdg_surface* xdgSurface = xdg_wm_base_get_xdg_surface(g.wmBase, surface);
  static const xdg_surface_listener kXdgSurface = {[](void* data, xdg_surface* s, uint32_t serial) {
    xdg_surface_ack_configure(s, serial);
    static_cast<Globals*>(data)->configured = true;
  }};
  xdg_surface_add_listener(xdgSurface, &kXdgSurface, &g);
  xdg_toplevel* toplevel = xdg_surface_get_toplevel(xdgSurface);
  xdg_toplevel_set_title(toplevel, "idle inhibitor");
  xdg_toplevel_set_app_id(toplevel, "idle_inhibitor");
  wl_surface_commit(surface);
  while (!g.configured) {
    if (wl_display_dispatch(display) < 0) return 1;
  }
  // Whatever size the compositor asks for, the buffer's own size is a valid one for a
  // floating or tiled window alike: the compositor scales or places it.
  wl_buffer* buffer = SolidBuffer(g.shm, 64, 64, 0xff2060c0);
  if (buffer == nullptr) {
    std::fprintf(stderr, "idle_inhibitor: no shared memory for the window\n");
    return 1;
  }
  wl_surface_attach(surface, buffer, 0, 0);
  wl_surface_damage(surface, 0, 0, 64, 64);
  zwp_idle_inhibitor_v1* inhibitor =
      zwp_idle_inhibit_manager_v1_create_inhibitor(g.inhibitManager, surface);
  wl_surface_commit(surface);
  if (wl_display_roundtrip(display) < 0) return 1;
  std::printf("ready\n");
  std::fflush(stdout);
  while (wl_display_dispatch(display) >= 0) {
  }
  zwp_idle_inhibitor_v1_destroy(inhibitor);
  std::fprintf(stderr, "idle_inhibitor: the compositor went away\n");
  return 1;
}
