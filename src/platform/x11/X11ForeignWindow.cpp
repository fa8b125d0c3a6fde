/*
 * Finds a window by its id over an X connection of its own and copies frame buffers into it.
 * Open() comes first: it stores the connection, visual and depth from which Put() builds its
 * images. The window can vanish at any moment, so both wrap their requests in an ErrorTrap, which
 * collects X errors in g_lastError.
 */
#include "platform/x11/X11ForeignWindow.h"

#include "platform/x11/X11Image.h"

#include "platform/x11/X11Display.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace vortisma {

namespace {

// Errors raised by requests on a foreign window are recorded here instead of ending the
// process (Xlib's default handler exits).
int g_lastError = 0;
int RecordError(Display*, XErrorEvent* event) {
  g_lastError = event->error_code;
  return 0;
}

// Installs RecordError for its scope and then restores the previous handler. The handler and
// g_lastError are shared by the whole process, so traps must not be nested: an inner one would
// clear the outer one's result.
class ErrorTrap {
 public:
  explicit ErrorTrap(Display* d) : display_(d) {
    g_lastError = 0;
    previous_ = XSetErrorHandler(RecordError);
  }
  ~ErrorTrap() { XSetErrorHandler(previous_); }
  // Waits for the server to answer every request so far; true when none failed.
  bool Ok() {
    // Requests are buffered and their errors arrive later; without this round trip a failure could
    // surface after the check.
    XSync(display_, False);
    return g_lastError == 0;
  }

 private:
  Display* display_;
  int (*previous_)(Display*, XErrorEvent*) = nullptr;
};

}  // namespace

X11ForeignWindow::~X11ForeignWindow() {
  if (display_ != nullptr) XCloseDisplay(static_cast<Display*>(display_));
}

bool X11ForeignWindow::Open(uint32_t windowId, std::string& reason) {
  char id[32];
  std::snprintf(id, sizeof id, "0x%lx", static_cast<unsigned long>(windowId));
  // X resource ids have their top three bits clear, so 0x1FFFFFFF passes and 0x20000000 is
  // refused.
  if (windowId == 0 || windowId > 0x1FFFFFFFu) {
    reason = std::string("bad window id ") + id;
    return false;
  }
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) {
    CanOpenDisplay(reason);
    return false;
  }
  // Stored before the checks below, so that the destructor closes the connection after a failed
  // Open() too.
  display_ = d;
  window_ = windowId;
  XWindowAttributes attributes;
  std::memset(&attributes, 0, sizeof attributes);
  ErrorTrap trap(d);
  const Status status = XGetWindowAttributes(d, window_, &attributes);
  if (!trap.Ok() || status == 0) {
    reason = std::string("no window ") + id + " on this display";
    return false;
  }
  width_ = attributes.width;
  height_ = attributes.height;
  depth_ = attributes.depth;
  visual_ = attributes.visual;
  if (attributes.c_class != InputOutput || width_ <= 0 || height_ <= 0) {
    reason = std::string("cannot draw into window ") + id;
    return false;
  }
  return true;
}

bool X11ForeignWindow::Put(const FrameBuffer& frame) {
  Display* d = static_cast<Display*>(display_);
  Visual* visual = static_cast<Visual*>(visual_);
  if (d == nullptr || visual == nullptr || frame.Width() <= 0 || frame.Height() <= 0) return false;
  const int w = frame.Width(), h = frame.Height();
  ErrorTrap trap(d);
  // Created without data because the row size is known only once Xlib has padded rows to 32 bits:
  // 5 pixels of 16 bits take 10 bytes, padded to 12.
  XImage* image = XCreateImage(d, visual, static_cast<unsigned>(depth_), ZPixmap, 0, nullptr,
                               static_cast<unsigned>(w), static_cast<unsigned>(h), 32, 0);
  if (image == nullptr) return false;
  // Must come from the malloc family, since XDestroyImage releases it with free.
  image->data = static_cast<char*>(std::calloc(static_cast<std::size_t>(image->bytes_per_line), h));
  if (image->data == nullptr) {
    XDestroyImage(image);
    return false;
  }
  if (HoldsRgb32(image)) {
    // Copied row by row because the image's stride may differ from the frame's w * 4 bytes.
    for (int y = 0; y < h; ++y) {
      std::memcpy(image->data + static_cast<std::size_t>(y) * image->bytes_per_line,
                  frame.Data() + static_cast<std::size_t>(y) * w, static_cast<std::size_t>(w) * 4);
    }
  } else {
    ConvertInto(image, 0, 0, frame.Data(), static_cast<std::size_t>(w), w, h);
  }
  GC gc = XCreateGC(d, window_, 0, nullptr);
  XPutImage(d, window_, gc, image, 0, 0, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h));
  XFreeGC(d, gc);
  XDestroyImage(image);  // frees the pixel data too
  return trap.Ok();
}

}  // namespace vortisma
