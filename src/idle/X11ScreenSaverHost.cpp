// Which screen-saver host runs on the X display, found by the window each keeps as a child of
// the root window (it goes with its program, unlike the properties the hosts leave on the root
// window): xscreensaver marks its window with _SCREENSAVER_VERSION (xscreensaver-command finds
// the daemon by it); xautolock gives its window the class name "xautolock".
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>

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

// The host whose window this is, or empty.
std::string HostOf(Display* display, Window window, Atom version) {
  if (version != None && HasStringProperty(display, window, version)) return "xscreensaver";
  XClassHint hint{};
  if (XGetClassHint(display, window, &hint) == 0) return {};
  const bool xautolock = hint.res_name != nullptr && std::strcmp(hint.res_name, "xautolock") == 0;
  if (hint.res_name != nullptr) XFree(hint.res_name);
  if (hint.res_class != nullptr) XFree(hint.res_class);
  return xautolock ? "xautolock" : std::string();
}

std::string HostOnDisplay(Display* display) {
  // None when nobody ever named it on this server.
  const Atom version = XInternAtom(display, "_SCREENSAVER_VERSION", True);
  for (int screen = 0; screen < ScreenCount(display); ++screen) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, RootWindow(display, screen), &root, &parent, &children, &count) == 0) {
      continue;
    }
    std::string host;
    for (unsigned int i = 0; i < count && host.empty(); ++i) {
      host = HostOf(display, children[i], version);
    }
    if (children != nullptr) XFree(children);
    if (!host.empty()) return host;
  }
  return {};
}

}  // namespace

std::string X11ScreenSaverHost() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return {};  // the idle source says why
  XErrorHandler previous = XSetErrorHandler(IgnoreXError);
  std::string host = HostOnDisplay(display);
  XSync(display, False);
  XSetErrorHandler(previous);
  XCloseDisplay(display);
  return host;
}

}  // namespace vortisma
