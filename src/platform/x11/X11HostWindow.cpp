#include "platform/x11/X11HostWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/FrameCount.h"
#include "platform/TerminationSignals.h"
#include "platform/x11/X11Display.h"
#include "platform/x11/X11Pixels.h"

namespace vortisma {

namespace {

// Waits between frames up to this long do not watch the X connection (see WaitForEvents).
constexpr int32_t kUnwatchedWaitMs = 100;

// One host window per process: X errors about it mean it is gone. Xlib's default handlers
// would end the process; these record the error instead, or, when the connection itself is
// lost, end the program at once with a line that says why.
unsigned long g_window = 0;
bool g_gone = false;

int OnXError(Display*, XErrorEvent* event) {
  if (event->resourceid == g_window || event->error_code == BadWindow ||
      event->error_code == BadDrawable) {
    g_gone = true;
  }
  return 0;
}

int OnXIOError(Display*) {
  static const char kLine[] = "vortisma: lost the connection to the X server\n";
  const ssize_t written = write(2, kLine, sizeof kLine - 1);
  (void)written;
  _exit(1);
}

Display* Dpy(void* d) { return static_cast<Display*>(d); }

// The pixel value of an 8-bit-per-channel colour in a true-colour visual.
unsigned long PixelOf(const Visual* visual, unsigned long r, unsigned long g, unsigned long b) {
  if (visual == nullptr) return (r << 16) | (g << 8) | b;
  return PixelOfMasks(r, g, b, visual->red_mask, visual->green_mask, visual->blue_mask);
}

}  // namespace

X11HostWindow::~X11HostWindow() {
  Display* d = Dpy(display_);
  WriteFrameCount(framesShown_);
  if (d == nullptr) return;
  presenter_.Unbind();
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
  display_ = d;
  XSetErrorHandler(OnXError);
  XSetIOErrorHandler(OnXIOError);
  window_ = windowId != 0 ? windowId : DefaultRootWindow(d);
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
  XSelectInput(d, window_, StructureNotifyMask | ExposureMask);
  gc_ = XCreateGC(d, window_, 0, nullptr);
  presenter_.Bind(d, window_);
  XSync(d, False);
  if (g_gone) return std::string("no window ") + id + " on this display";
  XFontStruct* font = XLoadQueryFont(d, "fixed");
  font_ = font;
  for (const char* name : {"-*-helvetica-bold-r-normal--*-200-*-*-p-*-iso8859-1",
                           "-*-*-bold-r-normal--20-*-*-*-*-*-iso8859-1", "10x20"}) {
    if ((messageFont_ = XLoadQueryFont(d, name)) != nullptr) break;
  }
  if (messageFont_ == nullptr) messageFont_ = XLoadQueryFont(d, "fixed");
  return {};
}

bool X11HostWindow::Gone() const { return g_gone; }

void X11HostWindow::Sync() {
  if (display_ != nullptr) XSync(Dpy(display_), False);
}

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
  overlaysStale_ = true;
  const int w = std::max(1, attributes.width), h = std::max(1, attributes.height);
  if (fitted_ && w == frame_.Width() && h == frame_.Height() && attributes.visual == visual_ &&
      attributes.depth == depth_ && allowShm_ == presenter_.SharedMemory()) {
    ClearDrawing();
    return true;
  }
  visual_ = attributes.visual;
  depth_ = attributes.depth;
  fitted_ = presenter_.Fit(frame_, w, h, visual_, depth_, allowShm_);
  return fitted_;
}

void X11HostWindow::ClearDrawing() {
  presenter_.AwaitRead();
  frame_.Clear();
}

void X11HostWindow::SetMessageCaption(const std::string& caption) {
  if (caption == message_) return;
  message_ = caption;
  // Where the old text was, the picture is sent again.
  frame_.Dirty().MarkRect(messageBox_);
  messageBox_ = {};
  overlaysStale_ = true;
}

void X11HostWindow::Present() {
  Display* d = Dpy(display_);
  if (d == nullptr || g_gone) return;
  presenter_.Present(frame_);
  CountFrame();
  DrawOverlays();
  XFlush(d);
}

bool X11HostWindow::Overdrawn(const PixelRect& box) const {
  if (box.Empty()) return false;
  for (const PixelRect& r : presenter_.Sent()) {
    if (r.x < box.x + box.w && box.x < r.x + r.w && r.y < box.y + box.h && box.y < r.y + r.h) {
      return true;
    }
  }
  return false;
}

void X11HostWindow::CountFrame() {
  ++framesShown_;
  if (!showFps_) return;
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  const std::string& next =
      fpsMeter_.Frame(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
  if (next != fpsText_) {
    // A shorter text leaves the end of the longer one: the picture there is sent again.
    if (!fpsText_.empty()) frame_.Dirty().MarkRect(fpsBox_);
    fpsText_ = next;
    overlaysStale_ = true;
  }
}

// The overlays are drawn over the picture once, and again only where a frame sent picture
// over them or their text changed.
void X11HostWindow::DrawOverlays() {
  Display* d = Dpy(display_);
  GC gc = static_cast<GC>(gc_);
  const bool stale = overlaysStale_;
  overlaysStale_ = false;
  if (!message_.empty() && messageFont_ != nullptr && (stale || Overdrawn(messageBox_))) {
    XFontStruct* font = static_cast<XFontStruct*>(messageFont_);
    XSetFont(d, gc, font->fid);
    // Cyan, as the animation window's message.
    XSetForeground(d, gc, PixelOf(static_cast<Visual*>(visual_), 0, 255, 255));
    const int len = static_cast<int>(message_.size());
    const int textWidth = XTextWidth(font, message_.data(), len);
    const int left = (frame_.Width() - textWidth) / 2, baseline = 12 + font->ascent;
    XDrawString(d, window_, gc, left, baseline, message_.data(), len);
    XCharStruct extent;
    int direction = 0, ascent = 0, descent = 0;
    XTextExtents(font, message_.data(), len, &direction, &ascent, &descent, &extent);
    messageBox_ = {left + std::min(0, static_cast<int>(extent.lbearing)), baseline - extent.ascent,
                   std::max<int>(textWidth, extent.rbearing - std::min(0, static_cast<int>(extent.lbearing))),
                   extent.ascent + extent.descent};
  }
  if (!showFps_ || font_ == nullptr || !(stale || Overdrawn(fpsBox_))) return;
  XFontStruct* font = static_cast<XFontStruct*>(font_);
  XSetFont(d, gc, font->fid);
  XSetForeground(d, gc, PixelOf(static_cast<Visual*>(visual_), 255, 255, 255));
  XSetBackground(d, gc, 0ul);
  const int len = static_cast<int>(fpsText_.size());
  const int baseline = frame_.Height() - 8 - font->descent;
  XDrawImageString(d, window_, gc, 8, baseline, fpsText_.data(), len);
  fpsBox_ = {8, baseline - font->ascent, XTextWidth(font, fpsText_.data(), len),
             font->ascent + font->descent};
}

void X11HostWindow::Stop(bool terminate) {
  if (onStop) onStop(terminate);
}

void X11HostWindow::ProcessEvents() {
  Display* d = Dpy(display_);
  if (TerminationSignals::ReadFd() >= 0 && TerminationSignals::Received()) Stop(true);
  if (d == nullptr) return;
  while (XPending(d) > 0) {
    XEvent event;
    XNextEvent(d, &event);
    if (event.type == ConfigureNotify && event.xconfigure.window == window_) {
      if (event.xconfigure.width != frame_.Width() || event.xconfigure.height != frame_.Height()) {
        resized_ = true;
      }
    } else if (event.type == DestroyNotify && event.xdestroywindow.window == window_) {
      g_gone = true;
    } else if (event.type == Expose && event.xexpose.window == window_) {
      // The window lost that part of its picture (uncovered, mapped): it is sent again with
      // the next frame, and the overlays over it.
      const XExposeEvent& e = event.xexpose;
      frame_.Dirty().MarkRect({e.x, e.y, e.width, e.height});
    } else {
      presenter_.HandleEvent(&event);
    }
  }
  if (g_gone || resized_) Stop(false);
}

void X11HostWindow::WaitForEvents(int32_t maxMs) {
  Display* d = Dpy(display_);
  if (d != nullptr && XPending(d) > 0) {
    ProcessEvents();
    return;
  }
  // A short wait between frames sleeps on the termination signals alone: what the server
  // sends meanwhile (mostly its word that it has read the frame) waits for the next event
  // pass, a frame later at most, and wakes nobody. A long wait also watches the connection.
  const bool watchConnection = d != nullptr && maxMs > kUnwatchedWaitMs;
  pollfd fds[2] = {{TerminationSignals::ReadFd(), POLLIN, 0},
                   {watchConnection ? ConnectionNumber(d) : -1, POLLIN, 0}};
  poll(fds, 2, maxMs < 0 ? 0 : maxMs);
  ProcessEvents();
}

}  // namespace vortisma
