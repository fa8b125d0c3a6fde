#include "platform/x11/X11WidgetWindow.h"

#include <QGuiApplication>
#include <QRegion>
#include <QWidget>

// Xlib last: its macros clash with Qt's names.
#include "platform/x11/X11Image.h"

#include <algorithm>
#include <cstring>

namespace vortisma {

namespace {

Display* Dpy(void* d) { return static_cast<Display*>(d); }

}  // namespace

std::unique_ptr<X11WidgetWindow> X11WidgetWindow::Open() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  Display* qt = x11 != nullptr ? x11->display() : nullptr;
  if (qt == nullptr) return nullptr;
  // A connection of its own: the server's word that it read a frame comes back on it, where
  // Qt's event reader does not take it away. Qt has set Xlib's error handler already, which
  // ignores errors (a window destroyed while a frame is on its way).
  Display* d = XOpenDisplay(DisplayString(qt));
  if (d == nullptr) return nullptr;
  return std::unique_ptr<X11WidgetWindow>(new X11WidgetWindow(d));
}

X11WidgetWindow::~X11WidgetWindow() {
  Display* d = Dpy(display_);
  presenter_.Unbind();
  if (gc_ != nullptr) XFreeGC(d, static_cast<GC>(gc_));
  XCloseDisplay(d);
}

void X11WidgetWindow::Fit(FrameBuffer& frame, unsigned long window, int32_t width, int32_t height) {
  Display* d = Dpy(display_);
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
  for (Label& l : labels_) {
    l.stale = true;
    l.drawn = QRect();
  }
}

void X11WidgetWindow::WindowChanged(FrameBuffer& frame, unsigned long window) {
  if (window == window_ || window == 0) return;
  const int32_t w = frame.Width(), h = frame.Height();
  fitted_ = false;
  if (w > 0 && h > 0) Fit(frame, window, w, h);
}

void X11WidgetWindow::Present(FrameBuffer& frame) {
  if (!fitted_) return;
  // A repaint between two frames leaves at most one frame unread by the server.
  presenter_.AwaitRead();
  presenter_.Present(frame);
  DrawLabels(frame);
  XFlush(Dpy(display_));
}

void X11WidgetWindow::Restore(FrameBuffer& frame, const QRect& r) {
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
  for (Label& l : labels_) {
    if (l.drawn.intersects(r)) l.stale = true;
  }
}

X11WidgetWindow::Label* X11WidgetWindow::Find(const QWidget* label) {
  for (Label& l : labels_) {
    if (l.widget == label) return &l;
  }
  return nullptr;
}

void X11WidgetWindow::AddLabel(QWidget* label) {
  if (Find(label) != nullptr) return;
  // Shown unless hidden on purpose, as a child of a shown widget would be; but Qt never
  // shows it: a child that Qt paints would need a backing store of its own.
  const bool shown = !(label->testAttribute(Qt::WA_WState_ExplicitShowHide) && label->isHidden());
  label->hide();
  Label l;
  l.widget = label;
  l.shown = shown;
  labels_.push_back(l);
}

bool X11WidgetWindow::LabelShown(const QWidget* label) const {
  for (const Label& l : labels_) {
    if (l.widget == label) return l.shown;
  }
  return false;
}

void X11WidgetWindow::ShowLabel(FrameBuffer& frame, QWidget* label, bool shown) {
  Label* l = Find(label);
  if (l == nullptr || l->shown == shown) return;
  l->shown = shown;
  LabelChanged(frame, label);
}

void X11WidgetWindow::LabelChanged(FrameBuffer& frame, QWidget* label) {
  Label* l = Find(label);
  if (l == nullptr) return;
  const QRect old = l->drawn;
  l->drawn = QRect();
  l->stale = true;
  Restore(frame, old);
}

bool X11WidgetWindow::SentOver(const QRect& box) const {
  for (const PixelRect& r : presenter_.Sent()) {
    if (box.intersects(QRect(r.x, r.y, r.w, r.h))) return true;
  }
  return false;
}

void X11WidgetWindow::DrawLabels(const FrameBuffer& frame) {
  for (Label& l : labels_) {
    if (!l.shown) continue;
    const QRect box = l.widget->geometry();
    if (!l.stale && !SentOver(box)) continue;
    l.stale = false;
    l.drawn = box;
    PutLabelBox(frame, box, l.box);
  }
}

// The box as Qt would show it: the picture under it (black past the frame's edge), and over
// it every shown label that reaches into it, in their order.
void X11WidgetWindow::PutLabelBox(const FrameBuffer& frame, const QRect& box, QImage& pixels) {
  if (box.isEmpty() || visual_ == nullptr) return;
  if (pixels.size() != box.size()) pixels = QImage(box.size(), QImage::Format_RGB32);
  pixels.fill(Qt::black);
  const QRect picture = box & QRect(0, 0, frame.Width(), frame.Height());
  for (int y = picture.top(); y <= picture.bottom(); ++y) {
    std::memcpy(pixels.scanLine(y - box.y()) + (picture.x() - box.x()) * 4,
                frame.Data() + static_cast<std::size_t>(y) * frame.Width() + picture.x(),
                static_cast<std::size_t>(picture.width()) * 4);
  }
  for (const Label& other : labels_) {
    const QRect g = other.widget->geometry();
    if (!other.shown || !g.intersects(box)) continue;
    other.widget->render(&pixels, g.topLeft() - box.topLeft(), QRegion(), QWidget::DrawChildren);
  }

  Display* d = Dpy(display_);
  Visual* visual = static_cast<Visual*>(visual_);
  const int w = box.width(), h = box.height();
  XImage* image = XCreateImage(d, visual, static_cast<unsigned>(depth_), ZPixmap, 0, nullptr,
                               static_cast<unsigned>(w), static_cast<unsigned>(h), 32, 0);
  if (image == nullptr) return;
  if (HoldsRgb32(image) && image->bytes_per_line == pixels.bytesPerLine()) {
    image->data = reinterpret_cast<char*>(pixels.bits());
  } else {
    // Another pixel layout: the box is converted pixel by pixel.
    converted_.assign(static_cast<std::size_t>(image->bytes_per_line) * h / 4 + 1, 0);
    image->data = reinterpret_cast<char*>(converted_.data());
    ConvertInto(image, 0, 0, reinterpret_cast<const uint32_t*>(pixels.constBits()),
                static_cast<std::size_t>(pixels.bytesPerLine()) / 4, w, h);
  }
  XPutImage(d, window_, static_cast<GC>(gc_), image, 0, 0, box.x(), box.y(),
            static_cast<unsigned>(w), static_cast<unsigned>(h));
  image->data = nullptr;  // the label's or converted_'s pixels: not Xlib's to free
  XDestroyImage(image);
}

}  // namespace vortisma
