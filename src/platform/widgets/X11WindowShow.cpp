#include "platform/widgets/X11WindowShow.h"

#include <QGuiApplication>
#include <QRegion>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformwindow.h>

#include "platform/widgets/AllMonitors.h"

// Xlib last: its macros clash with Qt's names.
#include "platform/x11/X11Image.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vortisma {

namespace {

Display* Dpy(void* d) { return static_cast<Display*>(d); }

}  // namespace

std::unique_ptr<X11WindowShow> X11WindowShow::Open(QWidget& widget) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  Display* qt = x11 != nullptr ? x11->display() : nullptr;
  if (qt == nullptr) return nullptr;
  // A connection of its own: the server's word that it read a frame comes back on it, where
  // Qt's event reader does not take it away. Qt has set Xlib's error handler already, which
  // ignores errors (a window destroyed while a frame is on its way).
  Display* d = XOpenDisplay(DisplayString(qt));
  if (d == nullptr) return nullptr;
  return std::unique_ptr<X11WindowShow>(new X11WindowShow(d, widget));
}

X11WindowShow::~X11WindowShow() {
  Display* d = Dpy(display_);
  presenter_.Unbind();
  if (gc_ != nullptr) XFreeGC(d, static_cast<GC>(gc_));
  XCloseDisplay(d);
}

void X11WindowShow::Fit(FrameBuffer& frame) {
  const unsigned long window = widget_.winId();
  const QSize size = DrawingSize();
  FitWindow(frame, window, size.width(), size.height(), Scale());
}

double X11WindowShow::Scale() const { return widget_.devicePixelRatioF(); }

QSize X11WindowShow::DrawingSize() const {
  // The native window's size, as the X server has it: no rounding of ours in between.
  const QWindow* window = widget_.windowHandle();
  if (window != nullptr && window->handle() != nullptr) return window->handle()->geometry().size();
  const double scale = Scale();
  return QSize(static_cast<int>(std::lround(widget_.width() * scale)),
               static_cast<int>(std::lround(widget_.height() * scale)));
}

OutputAreas X11WindowShow::Areas(const FrameBuffer& frame) const {
  const QWindow* window = widget_.windowHandle();
  if (window != nullptr && window->handle() != nullptr) {
    // The monitors and this window, both in the X server's pixels.
    const QRect place(window->handle()->mapToGlobal(QPoint(0, 0)), DrawingSize());
    OutputAreas areas = MonitorsInside(place, DeviceMonitors());
    for (OutputArea& area : areas) {
      // Only what the frame holds.
      const int x1 = std::min(area.rect.x + area.rect.w, frame.Width());
      const int y1 = std::min(area.rect.y + area.rect.h, frame.Height());
      area.rect.w = std::max(0, x1 - area.rect.x);
      area.rect.h = std::max(0, y1 - area.rect.y);
    }
    if (!areas.empty()) return areas;
  }
  return {WholeDrawingOf(widget_, DrawingSize(), Scale())};
}

void X11WindowShow::Clear(FrameBuffer& frame) {
  AwaitRead();
  frame.Clear();
}

void X11WindowShow::Restore(FrameBuffer& frame, const QRegion& region) {
  const double scale = Scale();
  for (const QRect& r : region) RestoreDevice(frame, ToDevice(r, scale));
  Present(frame);
}

void X11WindowShow::FitWindow(FrameBuffer& frame, unsigned long window, int32_t width,
                                int32_t height, double scale) {
  Display* d = Dpy(display_);
  labels_.SetScale(scale);
  if (fitted_ && window == window_ && frame.Width() == width && frame.Height() == height) return;
  if (window != window_) {
    presenter_.Bind(d, window);
    if (gc_ != nullptr) XFreeGC(d, static_cast<GC>(gc_));
    XGCValues values;
    values.graphics_exposures = False;
    gc_ = XCreateGC(d, window, GCGraphicsExposures, &values);
    window_ = window;
  }
  XWindowAttributes attributes;
  std::memset(&attributes, 0, sizeof attributes);
  if (XGetWindowAttributes(d, window, &attributes) == 0) {
    fitted_ = false;
    frame.Resize(0, 0);
    return;
  }
  visual_ = attributes.visual;
  depth_ = attributes.depth;
  fitted_ = presenter_.Fit(frame, width, height, visual_, depth_);
  labels_.Invalidate();
}

void X11WindowShow::WindowChanged(FrameBuffer& frame) {
  const unsigned long window = widget_.internalWinId();
  if (window == window_ || window == 0) return;
  const int32_t w = frame.Width(), h = frame.Height();
  fitted_ = false;
  if (w > 0 && h > 0) FitWindow(frame, window, w, h, labels_.Scale());
}

void X11WindowShow::Present(FrameBuffer& frame) {
  if (!fitted_) return;
  // A repaint between two frames leaves at most one frame unread by the server.
  presenter_.AwaitRead();
  presenter_.Present(frame);
  DrawLabels(frame);
  XFlush(Dpy(display_));
}

void X11WindowShow::RestoreDevice(FrameBuffer& frame, const QRect& r) {
  if (r.isEmpty()) return;
  frame.Dirty().MarkRect({r.x(), r.y(), r.width(), r.height()});
  const QRegion outside = QRegion(r) - QRegion(0, 0, frame.Width(), frame.Height());
  if (!outside.isEmpty() && gc_ != nullptr) {
    Display* d = Dpy(display_);
    GC gc = static_cast<GC>(gc_);
    XSetForeground(d, gc, 0ul);  // black in every true-colour visual
    for (const QRect& o : outside) {
      XFillRectangle(d, window_, gc, o.x(), o.y(), static_cast<unsigned>(o.width()),
                     static_cast<unsigned>(o.height()));
    }
  }
  labels_.Touch(r);
}

void X11WindowShow::AddLabel(QWidget* label) { labels_.Add(label); }

bool X11WindowShow::LabelShown(const QWidget* label) const { return labels_.Shown(label); }

void X11WindowShow::ShowLabel(FrameBuffer& frame, QWidget* label, bool shown) {
  if (labels_.Shown(label) == shown) return;
  const QRect old = labels_.Drawn(label);
  labels_.Show(frame, label, shown);
  RestoreDevice(frame, old);
}

void X11WindowShow::LabelChanged(FrameBuffer& frame, QWidget* label) {
  // Where it was shows the picture again (black past the frame), then the label.
  const QRect old = labels_.Drawn(label);
  labels_.Changed(frame, label);
  RestoreDevice(frame, old);
}

// The boxes of the labels that a frame sent picture under, or that changed, are put over it.
void X11WindowShow::DrawLabels(const FrameBuffer& frame) {
  sent_.assign(presenter_.Sent().begin(), presenter_.Sent().end());
  labels_.Refresh(frame, sent_, false);
  for (const std::size_t i : labels_.Composed()) PutBox(labels_.Boxes()[i]);
}

// The box as Qt would show it: the picture under it (black past the frame's edge), and over
// it every shown label that reaches into it, in their order.
void X11WindowShow::PutBox(const PictureBox& box) {
  if (box.box.Empty() || visual_ == nullptr || box.pixels == nullptr) return;
  Display* d = Dpy(display_);
  Visual* visual = static_cast<Visual*>(visual_);
  const int w = box.box.w, h = box.box.h;
  const std::size_t stride = static_cast<std::size_t>(box.stride);
  XImage* image = XCreateImage(d, visual, static_cast<unsigned>(depth_), ZPixmap, 0, nullptr,
                               static_cast<unsigned>(w), static_cast<unsigned>(h), 32, 0);
  if (image == nullptr) return;
  if (HoldsRgb32(image) && static_cast<std::size_t>(image->bytes_per_line) == stride * 4) {
    // Only read: XPutImage sends the pixels as they are.
    image->data = const_cast<char*>(reinterpret_cast<const char*>(box.pixels));
  } else {
    // Another pixel layout: the box is converted pixel by pixel.
    converted_.assign(static_cast<std::size_t>(image->bytes_per_line) * h / 4 + 1, 0);
    image->data = reinterpret_cast<char*>(converted_.data());
    ConvertInto(image, 0, 0, box.pixels, stride, w, h);
  }
  XPutImage(d, window_, static_cast<GC>(gc_), image, 0, 0, box.box.x, box.box.y,
            static_cast<unsigned>(w), static_cast<unsigned>(h));
  image->data = nullptr;  // the label's or converted_'s pixels: not Xlib's to free
  XDestroyImage(image);
}

}  // namespace vortisma
