// Which screen-saver host runs on the X display: xscreensaver marks its own window, a child of
// the root window, with _SCREENSAVER_VERSION (xscreensaver-command finds the daemon by it; the
// window goes with the daemon, unlike the properties it leaves on the root window).
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "idle/X11IdleSource.h"

namespace vortisma {

namespace {

// Nothing asked here may end the process: a window that went between the listing and the
// look is skipped.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

bool HasStringProperty(Display* display, Window window, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, window, property, 0, 64, False, XA_STRING, &type,
                                        &format, &count, &after, &data);
  if (data != nullptr) XFree(data);
  return status == Success && type == XA_STRING && count > 0;
}

bool XScreenSaverRuns(Display* display) {
  const Atom version = XInternAtom(display, "_SCREENSAVER_VERSION", True);
  if (version == None) return false;  // nobody ever named it on this server
  for (int screen = 0; screen < ScreenCount(display); ++screen) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, RootWindow(display, screen), &root, &parent, &children, &count) == 0) {
      continue;
    }
    bool found = false;
    for (unsigned int i = 0; i < count && !found; ++i) {
      found = HasStringProperty(display, children[i], version);
    }
    if (children != nullptr) XFree(children);
    if (found) return true;
  }
  return false;
}

}  // namespace

std::string X11ScreenSaverHost() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return {};  // the idle source says why
  XErrorHandler previous = XSetErrorHandler(IgnoreXError);
  std::string host;
  if (XScreenSaverRuns(display)) host = "xscreensaver";
  XSync(display, False);
  XSetErrorHandler(previous);
  XCloseDisplay(display);
  return host;
}

}  // namespace vortisma
