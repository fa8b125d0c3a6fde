/*
 * Keeps a single XImage over shared memory or clientPixels_ and sends the changed rectangles of
 * one frame from it to a window. Bind comes before Fit, which needs the display, and Present sends
 * nothing until Fit has made an image for that same frame. Where the layouts agree the frame is
 * attached to the image's own memory, so drawing writes what will be sent; otherwise Present
 * converts each rectangle first. A shared put sets reading_, and HandleEvent or AwaitRead clears
 * it once the server has read the pixels.
 */
#include "platform/x11/X11Presenter.h"

#include "platform/x11/X11Image.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstddef>

namespace vortisma {

namespace {

Display* Dpy(void* d) { return static_cast<Display*>(d); }

// Present hands clip_ to Xlib as an XRectangle array by a cast, so size and offsets must match
// exactly.
static_assert(sizeof(XRectangleLike) == sizeof(XRectangle) &&
              offsetof(XRectangleLike, x) == offsetof(XRectangle, x) &&
              offsetof(XRectangleLike, y) == offsetof(XRectangle, y) &&
              offsetof(XRectangleLike, width) == offsetof(XRectangle, width) &&
              offsetof(XRectangleLike, height) == offsetof(XRectangle, height));

// Errors of the shared-memory attach (a server on another machine refuses it) are caught
// here while it is tried, and only then.
bool g_attachFailed = false;
// Xlib's default handler would end the process; returning lets the attach fail quietly, and Xlib
// ignores the value returned.
int OnAttachError(Display*, XErrorEvent*) {
  g_attachFailed = true;
  return 0;
}

// The frame's rows lie exactly width pixels apart, so padded rows rule out sharing memory: a width
// of 101 needs 404 bytes per line.
bool SameLayout(const XImage* image, int32_t width) {
  return HoldsRgb32(image) && image->bytes_per_line == width * 4;
}

}  // namespace

X11Presenter::~X11Presenter() { Unbind(); }

// Release runs first because it still needs display_ to detach the segment. A second call finds
// display_ null and does nothing.
void X11Presenter::Unbind() {
  if (display_ == nullptr) return;
  Release();
  if (gc_ != nullptr) XFreeGC(Dpy(display_), static_cast<GC>(gc_));
  gc_ = nullptr;
  display_ = nullptr;
  window_ = 0;
}

void X11Presenter::Bind(void* display, unsigned long window) {
  Unbind();
  display_ = display;
  window_ = window;
  XGCValues values;
  values.graphics_exposures = False;
  gc_ = XCreateGC(Dpy(display_), window_, GCGraphicsExposures, &values);
}

// Empties the last fitted frame through the kept pointer, so that frame must still exist when this
// runs with one set.
void X11Presenter::Release() {
  Display* d = Dpy(display_);
  if (image_ != nullptr && d != nullptr) {
    XImage* image = static_cast<XImage*>(image_);
    if (shmInfo_ != nullptr) {
      auto* info = static_cast<XShmSegmentInfo*>(shmInfo_);
      XShmDetach(d, info);  // after every put already sent
      // Without the flush the detach could wait in Xlib's output buffer while the server keeps the
      // segment.
      XFlush(d);
      shmdt(info->shmaddr);
      delete info;
      shmInfo_ = nullptr;
    }
    image->data = nullptr;  // shared memory or clientPixels_: not Xlib's to free
    XDestroyImage(image);
    image_ = nullptr;
  }
  reading_ = false;
  clientPixels_.clear();
  clientPixels_.shrink_to_fit();
  // An attached frame still points into the memory just let go.
  if (frame_ != nullptr) frame_->Resize(0, 0);
  frame_ = nullptr;
}

// Sets image_ and shmInfo_ only on full success; each failure undoes its own steps, so Fit can go
// on to the plain image.
bool X11Presenter::MakeSharedImage(int32_t width, int32_t height, void* visual, int depth) {
  Display* d = Dpy(display_);
  int major = 0, minor = 0;
  Bool pixmaps = False;
  if (!XShmQueryVersion(d, &major, &minor, &pixmaps)) return false;
  auto* info = new XShmSegmentInfo{};
  XImage* image = XShmCreateImage(d, static_cast<Visual*>(visual), static_cast<unsigned>(depth),
                                  ZPixmap, nullptr, info, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height));
  // There is no converting path for shared memory, so another layout is turned down here.
  if (image == nullptr || !SameLayout(image, width)) {
    if (image != nullptr) XDestroyImage(image);
    delete info;
    return false;
  }
  const std::size_t bytes = static_cast<std::size_t>(image->bytes_per_line) * height;
  info->shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (info->shmid < 0) {
    XDestroyImage(image);
    delete info;
    return false;
  }
  info->shmaddr = image->data = static_cast<char*>(shmat(info->shmid, nullptr, 0));
  // The server only reads the image, so it needs no write access to the segment.
  info->readOnly = True;
  // shmat reports failure as -1, not as null.
  bool ok = info->shmaddr != reinterpret_cast<char*>(-1);
  if (ok) {
    // Errors of earlier requests reach the earlier handler first and are not taken for a failed
    // attach. The second XSync brings in the attach's own error before that handler is put back.
    XSync(d, False);
    g_attachFailed = false;
    auto* previous = XSetErrorHandler(OnAttachError);
    XShmAttach(d, info);
    XSync(d, False);
    XSetErrorHandler(previous);
    ok = !g_attachFailed;
  }
  // Marked for removal now: it goes when both sides let go, even if this process dies.
  shmctl(info->shmid, IPC_RMID, nullptr);
  if (!ok) {
    if (info->shmaddr != reinterpret_cast<char*>(-1)) shmdt(info->shmaddr);
    image->data = nullptr;
    XDestroyImage(image);
    delete info;
    return false;
  }
  image_ = image;
  shmInfo_ = info;
  // The server assigns extension event numbers at run time, hence the base plus an offset.
  completionEvent_ = XShmGetEventBase(d) + ShmCompletion;
  return true;
}

// Tries shared memory, then a plain image with the same layout, then a converted one. The wait
// comes before Release, which drops both the segment and reading_.
bool X11Presenter::Fit(FrameBuffer& frame, int32_t width, int32_t height, void* visual,
                       int depth, bool allowSharedMemory) {
  AwaitRead();
  Release();
  frame_ = &frame;
  Display* d = Dpy(display_);
  if (d == nullptr || width <= 0 || height <= 0) return false;
  if (allowSharedMemory && MakeSharedImage(width, height, visual, depth)) {
    XImage* image = static_cast<XImage*>(image_);
    converted_ = false;
    frame.Attach(reinterpret_cast<uint32_t*>(image->data), width, height);
    return true;
  }
  // Xlib works out the row length (0 passed, padded to 32 bits); the pixels come later because
  // their size depends on it.
  XImage* image = XCreateImage(d, static_cast<Visual*>(visual), static_cast<unsigned>(depth),
                               ZPixmap, 0, nullptr, static_cast<unsigned>(width),
                               static_cast<unsigned>(height), 32, 0);
  if (image == nullptr) {
    frame.Resize(0, 0);
    return false;
  }
  image_ = image;
  converted_ = !SameLayout(image, width);
  // Bytes become 32-bit words, plus one against rounding down: at 16 bits per pixel, 101 pixels
  // take 204 bytes a row, so 50 rows need 204 * 50 / 4 + 1 = 2551 words.
  if (converted_) {
    // The window takes another pixel layout: the frame keeps its own pixels and the changed
    // rectangles are converted into the image before they are sent.
    clientPixels_.assign(static_cast<std::size_t>(image->bytes_per_line) * height / 4 + 1, 0);
    frame.Resize(width, height);
  } else {
    clientPixels_.assign(static_cast<std::size_t>(width) * height, 0);
    frame.Attach(clientPixels_.data(), width, height);
  }
  // Taken after the assign, which may move the storage; clientPixels_ must not be resized while
  // the image lives.
  image->data = reinterpret_cast<char*>(clientPixels_.data());
  return true;
}

// Image and frame share coordinates, and r must lie inside both. In a frame 640 wide, (10, 3)
// starts at pixel 3 * 640 + 10 = 1930.
void X11Presenter::ConvertRect(const FrameBuffer& frame, const PixelRect& r) {
  ConvertInto(static_cast<XImage*>(image_), r.x, r.y,
              frame.Data() + static_cast<std::size_t>(r.y) * frame.Width() + r.x,
              static_cast<std::size_t>(frame.Width()), r.w, r.h);
}

void X11Presenter::Present(FrameBuffer& frame) {
  sent_.clear();
  if (image_ == nullptr || &frame != frame_) return;
  frame.Dirty().Take(sent_, shmInfo_ != nullptr ? kMaxClipRects : kMaxRects);
  if (sent_.empty()) return;
  Display* d = Dpy(display_);
  XImage* image = static_cast<XImage*>(image_);
  GC gc = static_cast<GC>(gc_);
  if (shmInfo_ != nullptr) {
    // Two requests, whatever the number of rectangles: they become the clip of the put of
    // the box around them all, and the server copies only what lies inside them. The put
    // asks the server to say when it has read the image.
    int32_t x0 = sent_[0].x, y0 = sent_[0].y, x1 = x0 + sent_[0].w, y1 = y0 + sent_[0].h;
    clip_.resize(sent_.size());
    // Rectangles 5x5 at (10, 10) and 20x10 at (100, 40) give the box (10, 10) to (120, 50), a put
    // of 110x40.
    for (std::size_t i = 0; i < sent_.size(); ++i) {
      const PixelRect& r = sent_[i];
      x0 = std::min(x0, r.x);
      y0 = std::min(y0, r.y);
      x1 = std::max(x1, r.x + r.w);
      y1 = std::max(y1, r.y + r.h);
      clip_[i] = {static_cast<short>(r.x), static_cast<short>(r.y),
                  static_cast<unsigned short>(r.w), static_cast<unsigned short>(r.h)};
    }
    XSetClipRectangles(d, gc, 0, 0, reinterpret_cast<XRectangle*>(clip_.data()), static_cast<int>(clip_.size()), Unsorted);
    XShmPutImage(d, window_, gc, image, x0, y0, x0, y0, static_cast<unsigned>(x1 - x0),
                 static_cast<unsigned>(y1 - y0), True);
    // One flag, not a count: X11WidgetWindow calls AwaitRead before each Present.
    reading_ = true;
    return;
  }
  // XPutImage copies the pixels into its request, so they may be rewritten at once and reading_
  // stays false.
  for (const PixelRect& r : sent_) {
    if (converted_) ConvertRect(frame, r);
    XPutImage(d, window_, gc, image, r.x, r.y, r.x, r.y, static_cast<unsigned>(r.w),
              static_cast<unsigned>(r.h));
  }
}

bool X11Presenter::HandleEvent(const void* event) {
  const auto* e = static_cast<const XEvent*>(event);
  if (shmInfo_ == nullptr || e->type != completionEvent_) return false;
  reading_ = false;
  return true;
}

void X11Presenter::AwaitRead() {
  if (!reading_ || display_ == nullptr) return;
  Display* d = Dpy(display_);
  // Queued already, or read by the time the server answers: it handles requests in order.
  XEvent event;
  // Removes only a completion event and leaves others queued. The second check keeps this frame's
  // event from being taken for the next one's.
  if (!XCheckTypedEvent(d, completionEvent_, &event)) {
    XSync(d, False);
    XCheckTypedEvent(d, completionEvent_, &event);
  }
  reading_ = false;
}

}  // namespace vortisma
