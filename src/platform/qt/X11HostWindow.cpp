/*
 * Runs the drawing and event side of one host window. Open must succeed first; FitToWindow then
 * sizes the frame and builds the XImage that Present sends, followed by the overlays.
 * ProcessEvents turns X events and termination signals into onStop calls, and WaitForEvents sleeps
 * until there is something to process. The error handler shares g_window and g_gone with the
 * methods, so a lost window is noticed whichever request runs into it.
 */
#include "platform/qt/X11HostWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/TerminationSignals.h"
#include "platform/qt/X11Display.h"

namespace vortisma {

namespace {

// One host window per process: X errors about it mean it is gone. Xlib's default handlers
// would end the process; these record the error instead, or, when the connection itself is
// lost, end the program at once with a line that says why.
unsigned long g_window = 0;
// Set by the error handler, by DestroyNotify and by a failed size query; only Open clears it.
bool g_gone = false;

int OnXError(Display*, XErrorEvent* event) {
  if (event->resourceid == g_window || event->error_code == BadWindow ||
      event->error_code == BadDrawable) {
    g_gone = true;
  }
  return 0;
}

// Xlib ends the process if this handler returns. _exit skips destructors, which would use the lost
// connection, and it does not flush stdio, hence the plain write.
int OnXIOError(Display*) {
  static const char kLine[] = "vortisma: lost the connection to the X server\n";
  const ssize_t written = write(2, kLine, sizeof kLine - 1);
  (void)written;
  _exit(1);
}

Display* Dpy(void* d) { return static_cast<Display*>(d); }

// The pixel value of an 8-bit-per-channel colour in a true-colour visual.
unsigned long PixelOf(const Visual* visual, unsigned long r, unsigned long g, unsigned long b) {
  // Fits an 8-bit value to a mask. For 0x7E0 the shift is 5 and the width 6 bits: 255 becomes 63,
  // then 0x7E0. A zero mask returns early because the search for its lowest bit would never end.
  auto channel = [](unsigned long v, unsigned long mask) {
    if (mask == 0) return 0ul;
    int shift = 0, bits = 0;
    while (((mask >> shift) & 1ul) == 0) ++shift;
    while (((mask >> (shift + bits)) & 1ul) != 0) ++bits;
    const unsigned long scaled = bits >= 8 ? v << (bits - 8) : v >> (8 - bits);
    return (scaled << shift) & mask;
  };
  if (visual == nullptr) return (r << 16) | (g << 8) | b;
  return channel(r, visual->red_mask) | channel(g, visual->green_mask) | channel(b, visual->blue_mask);
}

}  // namespace

// Everything made on the connection is released before it closes. The event selection is dropped
// only while the window is still believed to exist.
X11HostWindow::~X11HostWindow() {
  Display* d = Dpy(display_);
  if (d == nullptr) return;
  ReleaseImage();
  if (gc_ != nullptr) XFreeGC(d, static_cast<GC>(gc_));
  if (font_ != nullptr) XFreeFont(d, static_cast<XFontStruct*>(font_));
  if (messageFont_ != nullptr) XFreeFont(d, static_cast<XFontStruct*>(messageFont_));
  if (!g_gone) XSelectInput(d, window_, NoEventMask);
  XCloseDisplay(d);
  g_window = 0;
}

std::string X11HostWindow::Open(uint32_t windowId) {
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) {
    std::string reason;
    CanOpenDisplay(reason);
    return reason;
  }
  // Stored before the checks below, so that the destructor closes the connection when one of them
  // fails.
  display_ = d;
  XSetErrorHandler(OnXError);
  XSetIOErrorHandler(OnXIOError);
  window_ = windowId != 0 ? windowId : DefaultRootWindow(d);
  // The handler compares errors with this id, so it is set before the first request about the
  // window.
  g_window = window_;
  g_gone = false;
  XWindowAttributes attributes;
  std::memset(&attributes, 0, sizeof attributes);
  char id[32];
  std::snprintf(id, sizeof id, "0x%lx", window_);
  if (XGetWindowAttributes(d, window_, &attributes) == 0 || g_gone) {
    return std::string("no window ") + id + " on this display";
  }
  if (attributes.c_class != InputOutput || attributes.width <= 0 || attributes.height <= 0) {
    return std::string("cannot draw into window ") + id;
  }
  // StructureNotifyMask brings the resize and destroy events that ProcessEvents looks for.
  XSelectInput(d, window_, StructureNotifyMask | ExposureMask);
  gc_ = XCreateGC(d, window_, 0, nullptr);
  // The two requests above have no reply, so a window that vanished meanwhile shows up only after
  // this sync.
  XSync(d, False);
  if (g_gone) return std::string("no window ") + id + " on this display";
  XFontStruct* font = XLoadQueryFont(d, "fixed");
  font_ = font;
  for (const char* name : {"-*-helvetica-bold-r-normal--*-200-*-*-p-*-iso8859-1",
                           "-*-*-bold-r-normal--20-*-*-*-*-*-iso8859-1", "10x20"}) {
    if ((messageFont_ = XLoadQueryFont(d, name)) != nullptr) break;
  }
  // Loaded a second time rather than shared with font_, because the destructor frees each font
  // separately. If this fails too, captions are not drawn.
  if (messageFont_ == nullptr) messageFont_ = XLoadQueryFont(d, "fixed");
  return {};
}

bool X11HostWindow::Gone() const { return g_gone; }

void X11HostWindow::ReleaseImage() {
  if (image_ == nullptr) return;
  XImage* image = static_cast<XImage*>(image_);
  image->data = nullptr;  // the pixels belong to the frame buffer or converted_
  XDestroyImage(image);
  image_ = nullptr;
}

// Takes over the window's current size and clears the resize flag. With the same size, visual and
// depth the image is reused and the frame only cleared; otherwise both are rebuilt. False means
// that the window is gone or no image could be made.
bool X11HostWindow::FitToWindow() {
  Display* d = Dpy(display_);
  if (d == nullptr || g_gone) return false;
  XWindowAttributes attributes;
  std::memset(&attributes, 0, sizeof attributes);
  if (XGetWindowAttributes(d, window_, &attributes) == 0 || g_gone) {
    g_gone = true;
    return false;
  }
  resized_ = false;
  const int w = std::max(1, attributes.width), h = std::max(1, attributes.height);
  if (image_ != nullptr && w == frame_.Width() && h == frame_.Height() &&
      attributes.visual == visual_ && attributes.depth == depth_) {
    frame_.Clear();
    return true;
  }
  // The old image may point into the frame's pixels, which Resize can move, so it goes first.
  ReleaseImage();
  frame_.Resize(w, h);
  visual_ = attributes.visual;
  depth_ = attributes.depth;
  XImage* image = XCreateImage(d, attributes.visual, static_cast<unsigned>(depth_), ZPixmap, 0,
                               nullptr, static_cast<unsigned>(w), static_cast<unsigned>(h), 32, 0);
  if (image == nullptr) return false;
  // The image can use the frame's memory directly only if the pixel format matches and rows have
  // no padding, since the frame's rows follow each other without gaps.
  directLayout_ = image->bits_per_pixel == 32 && image->red_mask == 0xFF0000ul &&
                  image->green_mask == 0xFF00ul && image->blue_mask == 0xFFul &&
                  image->byte_order == LSBFirst && image->bytes_per_line == w * 4;
  if (directLayout_) {
    converted_.clear();
    converted_.shrink_to_fit();
    image->data = reinterpret_cast<char*>(frame_.Data());
  } else {
    // Sized in 32-bit words with one to spare: three rows of 8 bytes give 24 / 4 + 1 = 7 words.
    converted_.assign(static_cast<std::size_t>(image->bytes_per_line) * h / 4 + 1, 0);
    image->data = reinterpret_cast<char*>(converted_.data());
  }
  image_ = image;
  return true;
}

void X11HostWindow::Present() {
  Display* d = Dpy(display_);
  XImage* image = static_cast<XImage*>(image_);
  if (d == nullptr || image == nullptr || g_gone) return;
  const int w = frame_.Width(), h = frame_.Height();
  if (!directLayout_) {
    const Visual* visual = static_cast<const Visual*>(visual_);
    for (int y = 0; y < h; ++y) {
      const uint32_t* row = frame_.Data() + static_cast<std::size_t>(y) * w;
      for (int x = 0; x < w; ++x) {
        const uint32_t p = row[x];
        // XPutPixel writes the visual's byte order and pixel size.
        XPutPixel(image, x, y, PixelOf(visual, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
      }
    }
  }
  XPutImage(d, window_, static_cast<GC>(gc_), image, 0, 0, 0, 0, static_cast<unsigned>(w),
            static_cast<unsigned>(h));
  // Drawn on the window, not into the frame, so they must follow the picture, which would cover
  // them.
  DrawOverlays();
  XFlush(d);
}

void X11HostWindow::DrawOverlays() {
  Display* d = Dpy(display_);
  GC gc = static_cast<GC>(gc_);
  if (!message_.empty() && messageFont_ != nullptr) {
    XFontStruct* font = static_cast<XFontStruct*>(messageFont_);
    XSetFont(d, gc, font->fid);
    // Cyan, as the animation window's message.
    XSetForeground(d, gc, PixelOf(static_cast<Visual*>(visual_), 0, 255, 255));
    const int len = static_cast<int>(message_.size());
    const int textWidth = XTextWidth(font, message_.data(), len);
    // Centred: a 200-pixel text in an 800-pixel window starts at x 300. The y coordinate is the
    // baseline, so adding the ascent leaves 12 pixels above the text.
    XDrawString(d, window_, gc, (frame_.Width() - textWidth) / 2, 12 + font->ascent,
                message_.data(), len);
  }
  if (!showFps_ || font_ == nullptr) return;
  const auto now = std::chrono::steady_clock::now();
  ++framesCounted_;
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - fpsSince_).count();
  // The text changes at most once a second: 45 frames in 1500 ms give 30.0.
  if (ms >= 1000) {
    char text[32];
    std::snprintf(text, sizeof text, "FPS: %.1f", framesCounted_ * 1000.0 / static_cast<double>(ms));
    // On the first pass fpsSince_ is still the clock's epoch, so the elapsed time means nothing;
    // dots are shown and counting starts from now.
    fpsText_ = fpsSince_.time_since_epoch().count() == 0 ? std::string("FPS: ...") : text;
    fpsSince_ = now;
    framesCounted_ = 0;
  }
  // Covers a first pass in which the clock itself reads less than a second.
  if (fpsText_.empty()) fpsText_ = "FPS: ...";
  XFontStruct* font = static_cast<XFontStruct*>(font_);
  XSetFont(d, gc, font->fid);
  XSetForeground(d, gc, PixelOf(static_cast<Visual*>(visual_), 255, 255, 255));
  XSetBackground(d, gc, 0ul);
  // Unlike XDrawString, this also fills the box behind the text, so the figures stay readable on
  // any picture.
  XDrawImageString(d, window_, gc, 8, frame_.Height() - 8 - font->descent, fpsText_.data(),
                   static_cast<int>(fpsText_.size()));
}

void X11HostWindow::Stop(bool terminate) {
  if (onStop) onStop(terminate);
}

void X11HostWindow::ProcessEvents() {
  Display* d = Dpy(display_);
  // Checked before the display, so a termination signal gets through without a connection too.
  if (TerminationSignals::ReadFd() >= 0 && TerminationSignals::Received()) Stop(true);
  if (d == nullptr) return;
  while (XPending(d) > 0) {
    XEvent event;
    XNextEvent(d, &event);
    if (event.type == ConfigureNotify && event.xconfigure.window == window_) {
      // ConfigureNotify also reports moves; only a size that differs from the frame's counts.
      if (event.xconfigure.width != frame_.Width() || event.xconfigure.height != frame_.Height()) {
        resized_ = true;
      }
    } else if (event.type == DestroyNotify && event.xdestroywindow.window == window_) {
      g_gone = true;
    }
    // Expose needs nothing: every frame puts the whole picture.
  }
  // resized_ stays set until FitToWindow and g_gone until the next Open, so onStop may be called
  // on every pass, and right after a terminating call in the same pass. It must bear repeats.
  if (g_gone || resized_) Stop(false);
}

void X11HostWindow::WaitForEvents(int32_t maxMs) {
  Display* d = Dpy(display_);
  // Xlib may already have read events into its own queue, where poll cannot see them and would
  // sleep on.
  if (d != nullptr && XPending(d) > 0) {
    ProcessEvents();
    return;
  }
  pollfd fds[2] = {{d != nullptr ? ConnectionNumber(d) : -1, POLLIN, 0},
                   {TerminationSignals::ReadFd(), POLLIN, 0}};
  // poll skips a descriptor of -1. A negative timeout would block without limit, so it becomes 0.
  // Timeout, signal and input all lead to the same event pass.
  poll(fds, 2, maxMs < 0 ? 0 : maxMs);
  ProcessEvents();
}

}  // namespace vortisma
