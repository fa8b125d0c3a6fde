/*
 * Draws whole frames into an X11 window that another program owns. Open connects to the display,
 * checks the window and keeps its size, depth and visual; Put needs these to build an image in the
 * window's pixel format and send it. Both run under an ErrorTrap, so a window that vanishes makes
 * them return false. The connection is closed by the destructor, also after a failed Open.
 */
#include "platform/qt/X11ForeignWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/qt/X11Display.h"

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

// Xlib has one error handler per process, so the trap swaps it in for a scope and puts the former
// one back. Errors arrive late: Ok must be called before the scope ends, or an error could reach
// the former handler.
class ErrorTrap {
 public:
  explicit ErrorTrap(Display* d) : display_(d) {
    g_lastError = 0;
    previous_ = XSetErrorHandler(RecordError);
  }
  ~ErrorTrap() { XSetErrorHandler(previous_); }
  // Waits for the server to answer every request so far; true when none failed.
  bool Ok() {
    XSync(display_, False);
    return g_lastError == 0;
  }

 private:
  Display* display_;
  int (*previous_)(Display*, XErrorEvent*) = nullptr;
};

// Position of the mask's lowest set bit: 0xFF00 gives 8. A zero mask has none and would loop for
// ever, hence the early return.
int ShiftOf(unsigned long mask) {
  int shift = 0;
  if (mask == 0) return 0;
  while ((mask & 1ul) == 0) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

int BitsOf(unsigned long mask) {
  int bits = 0;
  for (; mask != 0; mask >>= 1) bits += static_cast<int>(mask & 1ul);
  return bits;
}

// Scales 8 bits to the mask's width, then moves them into place. For 0xF800 (5 bits, shift 11) 255
// becomes 31, then 0xF800; for a 10-bit mask 255 becomes 1020. A zero mask gives 0.
unsigned long Channel(uint32_t value8, unsigned long mask) {
  const int bits = BitsOf(mask);
  const unsigned long scaled = bits >= 8 ? value8 << (bits - 8) : value8 >> (8 - bits);
  return (scaled << ShiftOf(mask)) & mask;
}

}  // namespace

X11ForeignWindow::~X11ForeignWindow() {
  if (display_ != nullptr) XCloseDisplay(static_cast<Display*>(display_));
}

bool X11ForeignWindow::Open(uint32_t windowId, std::string& reason) {
  char id[32];
  std::snprintf(id, sizeof id, "0x%lx", static_cast<unsigned long>(windowId));
  // X resource ids leave the top three bits clear, so a larger number cannot name a window.
  if (windowId == 0 || windowId > 0x1FFFFFFFu) {
    reason = std::string("bad window id ") + id;
    return false;
  }
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) {
    CanOpenDisplay(reason);
    return false;
  }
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
  // An InputOnly window exists but takes no drawing.
  if (attributes.c_class != InputOutput || width_ <= 0 || height_ <= 0) {
    reason = std::string("cannot draw into window ") + id;
    return false;
  }
  return true;
}

// The frame goes to the window's top-left corner unscaled, whatever the window's size; the server
// clips what sticks out.
bool X11ForeignWindow::Put(const FrameBuffer& frame) {
  Display* d = static_cast<Display*>(display_);
  Visual* visual = static_cast<Visual*>(visual_);
  if (d == nullptr || visual == nullptr || frame.Width() <= 0 || frame.Height() <= 0) return false;
  const int w = frame.Width(), h = frame.Height();
  ErrorTrap trap(d);
  XImage* image = XCreateImage(d, visual, static_cast<unsigned>(depth_), ZPixmap, 0, nullptr,
                               static_cast<unsigned>(w), static_cast<unsigned>(h), 32, 0);
  if (image == nullptr) return false;
  // XDestroyImage releases the pixels with free, so they must come from the malloc family. Rows
  // are padded to 32 bits: 3 pixels of 16 bits take 8 bytes, not 6.
  image->data = static_cast<char*>(std::calloc(static_cast<std::size_t>(image->bytes_per_line), h));
  if (image->data == nullptr) {
    XDestroyImage(image);
    return false;
  }
  const bool sameLayout = image->bits_per_pixel == 32 && image->red_mask == 0xFF0000ul &&
                          image->green_mask == 0xFF00ul && image->blue_mask == 0xFFul &&
                          image->byte_order == LSBFirst;
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = frame.Data() + static_cast<std::size_t>(y) * w;
    if (sameLayout) {
      std::memcpy(image->data + static_cast<std::size_t>(y) * image->bytes_per_line, row,
                  static_cast<std::size_t>(w) * 4);
      continue;
    }
    for (int x = 0; x < w; ++x) {
      const uint32_t p = row[x];
      XPutPixel(image, x, y,
                Channel((p >> 16) & 0xFF, image->red_mask) | Channel((p >> 8) & 0xFF, image->green_mask) |
                    Channel(p & 0xFF, image->blue_mask));
    }
  }
  GC gc = XCreateGC(d, window_, 0, nullptr);
  XPutImage(d, window_, gc, image, 0, 0, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h));
  XFreeGC(d, gc);
  XDestroyImage(image);  // frees the pixel data too
  // XPutImage has already copied the pixels, so the image may go before this sync, which collects
  // errors from the drawing requests.
  return trap.Ok();
}

}  // namespace vortisma
