// A black window covering the whole screen for the side-by-side runs: a host that the
// programs measured draw into through --window-id. Prints its id, then waits until killed.
#include <X11/Xlib.h>

#include <cstdio>

int main() {
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) return 1;
  const int screen = DefaultScreen(d);
  XSetWindowAttributes attributes{};
  attributes.background_pixel = BlackPixel(d, screen);
  attributes.override_redirect = True;
  attributes.event_mask = ExposureMask;
  const Window win = XCreateWindow(
      d, RootWindow(d, screen), 0, 0, static_cast<unsigned>(DisplayWidth(d, screen)),
      static_cast<unsigned>(DisplayHeight(d, screen)), 0, CopyFromParent, InputOutput,
      CopyFromParent, CWBackPixel | CWOverrideRedirect | CWEventMask, &attributes);
  XMapWindow(d, win);
  XEvent event;
  do XNextEvent(d, &event); while (event.type != Expose);
  std::printf("0x%lx\n", win);
  std::fflush(stdout);
  for (;;) XNextEvent(d, &event);
}
