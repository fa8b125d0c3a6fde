// A small window for the end-to-end tests of drawing into another program's window: opens a
// black window of the given size (default 152 x 112), prints its id and waits until killed.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  const int w = argc > 1 ? std::atoi(argv[1]) : 152;
  const int h = argc > 2 ? std::atoi(argv[2]) : 112;
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) return 1;
  const int screen = DefaultScreen(d);
  XSetWindowAttributes attributes{};
  attributes.background_pixel = BlackPixel(d, screen);
  attributes.event_mask = ExposureMask;
  const Window win = XCreateWindow(d, RootWindow(d, screen), 10, 10, static_cast<unsigned>(w),
                                   static_cast<unsigned>(h), 0, CopyFromParent, InputOutput,
                                   CopyFromParent, CWBackPixel | CWEventMask, &attributes);
  XStoreName(d, win, "preview host");
  XMapWindow(d, win);
  XSync(d, False);
  // Wait for the first expose, so the window is on screen before anyone draws into it.
  XEvent event;
  do XNextEvent(d, &event); while (event.type != Expose);
  std::printf("0x%lx\n", win);
  std::fflush(stdout);
  for (;;) XNextEvent(d, &event);
}
