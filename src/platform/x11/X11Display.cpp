/*
 * Tries a connection to the default X display, closes it at once, and words a reason only when
 * that fails.
 */
#include "platform/x11/X11Display.h"

#include <X11/Xlib.h>

#include <cstdlib>

namespace vortisma {

bool CanOpenDisplay(std::string& reason) {
  Display* d = XOpenDisplay(nullptr);
  if (d != nullptr) {
    XCloseDisplay(d);
    return true;
  }
  const char* name = std::getenv("DISPLAY");
  reason = std::string("cannot open display \"") + (name != nullptr ? name : "") + "\"";
  return false;
}

}  // namespace vortisma
