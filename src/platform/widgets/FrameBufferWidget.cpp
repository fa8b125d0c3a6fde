#include "platform/widgets/FrameBufferWidget.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <qpa/qplatformwindow.h>

#include <cmath>

#include "platform/DeviceLayout.h"
#include "platform/widgets/AllMonitors.h"
#include "platform/widgets/WaylandShow.h"
#include "platform/widgets/X11WidgetWindow.h"

namespace vortisma {

namespace {

// The device pixels a logical rectangle touches.
QRect ToDevice(const QRect& r, double scale) {
  if (scale == 1.0) return r;
  const int x0 = static_cast<int>(std::floor(r.x() * scale));
  const int y0 = static_cast<int>(std::floor(r.y() * scale));
  const int x1 = static_cast<int>(std::ceil((r.x() + r.width()) * scale));
  const int y1 = static_cast<int>(std::ceil((r.y() + r.height()) * scale));
  return QRect(x0, y0, x1 - x0, y1 - y0);
}

// The logical pixels a device rectangle touches.
QRect ToLogical(const PixelRect& r, double scale) {
  if (scale == 1.0) return QRect(r.x, r.y, r.w, r.h);
  const int x0 = static_cast<int>(std::floor(r.x / scale));
  const int y0 = static_cast<int>(std::floor(r.y / scale));
  const int x1 = static_cast<int>(std::ceil((r.x + r.w) / scale));
  const int y1 = static_cast<int>(std::ceil((r.y + r.h) / scale));
  return QRect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace

FrameBufferWidget::FrameBufferWidget(QWidget* parent, Showing showing) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  setPalette(pal);
  if (showing == Showing::StraightToWindow && parent == nullptr) {
    x11_ = X11WidgetWindow::Open();
    if (!x11_) {
      auto windows = WaylandWidgetShow::Open();
      windows_ = windows.get();
      wayland_ = std::move(windows);
    }
    // Qt paints nothing of this window (paintEngine() is null), so it never gives it a
    // backing store of the window's size; paint events only say what to show again.
    if (ShowsStraight()) setAttribute(Qt::WA_PaintOnScreen);
  }
}

void FrameBufferWidget::ShowOnWindows(const std::vector<OutputPart>& outputs,
                                      const QSize& desktop) {
  if (windows_ == nullptr) return;
  ownWindowOnly_ = outputs.empty();
  shownPart_ = QRect();
  std::vector<WaylandWidgetShow::Output> list;
  for (const OutputPart& o : outputs) list.push_back({o.window, o.part});
  windows_->SetOutputs(list);
  // The frame holds every window's area in device pixels.
  const QSize frame = windows_->FrameSize();
  drawingSize_ = ownWindowOnly_ ? QSize() : (frame.isEmpty() ? desktop : frame);
}

void FrameBufferWidget::InhibitShortcuts(bool on) {
  if (windows_ != nullptr) windows_->InhibitShortcuts(on);
}

bool FrameBufferWidget::ShortcutsAwaited() const {
  return windows_ != nullptr && windows_->ShortcutsAwaited();
}

QPointF FrameBufferWidget::WaylandPointInFrame(const QWidget* window, QPointF local) const {
  return windows_ != nullptr ? windows_->ToFrame(window, local) : local;
}

void FrameBufferWidget::ShowOnLayers(std::unique_ptr<WaylandLayerShow> layers) {
  if (!layers) return;
  // The labels keep whether they are shown.
  for (QWidget* label : labels_) {
    const bool shown = LabelShown(label);
    layers->AddLabel(label);
    layers->ShowLabel(frame_, label, shown);
  }
  windows_ = nullptr;
  layers_ = layers.get();
  wayland_ = std::move(layers);
}

bool FrameBufferWidget::ArrangeLayers() {
  if (layers_ == nullptr) return false;
  const bool arranged = layers_->Arrange();
  drawingSize_ = layers_->Bounds().size();
  return arranged;
}

long FrameBufferWidget::WaylandCommits() const { return wayland_ ? wayland_->Commits() : 0; }

bool FrameBufferWidget::WaylandPending() const { return wayland_ && wayland_->Pending(); }

FrameBufferWidget::~FrameBufferWidget() = default;

void FrameBufferWidget::FitBufferToWidget() {
  if (x11_) {
    const unsigned long window = winId();
    const QSize size = DeviceSize();
    x11_->Fit(frame_, window, size.width(), size.height(), DeviceScale());
    return;
  }
  if (WaylandShow* straight = Straight()) {
    // A window alone: the frame is its size in device pixels, from now until the next fit.
    if (windows_ != nullptr && ownWindowOnly_) {
      const double scale = windows_->ScaleOf(this);
      drawingSize_ = QSize(ToDevice(width(), scale), ToDevice(height(), scale));
    }
    straight->Fit(frame_, DrawWidth(), DrawHeight());
    return;
  }
  const QSize size = DeviceSize();
  const double scale = DeviceScale();
  if (frame_.Width() == size.width() && frame_.Height() == size.height() && !image_.isNull() &&
      image_.devicePixelRatio() == scale) {
    return;
  }
  frame_.Resize(size.width(), size.height());
  FitImage(scale);
}

void FrameBufferWidget::FitImage(double scale) {
  image_ = QImage(reinterpret_cast<uchar*>(frame_.Data()), frame_.Width(), frame_.Height(),
                  frame_.BytesPerLine(), QImage::Format_RGB32);
  image_.setDevicePixelRatio(scale);
}

double FrameBufferWidget::DeviceScale() const {
  // On Wayland the surfaces' buffers are their outputs' device pixels; the labels are drawn at
  // the scale of the output they are shown on.
  if (WaylandShow* straight = Straight()) return straight->LabelScale();
  return devicePixelRatioF();
}

QSize FrameBufferWidget::DeviceSize() const {
  if (Straight() != nullptr) return size();
  if (x11_) {
    // The native window's size, as the X server has it: no rounding of ours in between.
    const QWindow* window = windowHandle();
    if (window != nullptr && window->handle() != nullptr) return window->handle()->geometry().size();
  }
  const double scale = DeviceScale();
  return QSize(static_cast<int>(std::lround(width() * scale)),
               static_cast<int>(std::lround(height() * scale)));
}

QSize FrameBufferWidget::DrawingSize() const {
  return drawingSize_.isValid() ? drawingSize_ : DeviceSize();
}

OutputArea FrameBufferWidget::WholeDrawing() const {
  OutputArea area;
  area.rect = {0, 0, DrawWidth(), DrawHeight()};
  area.scale = DeviceScale();
  area.primary = true;
  if (const QScreen* s = screen()) area.name = s->name().toStdString();
  return area;
}

OutputAreas FrameBufferWidget::Areas() const {
  if (WaylandShow* s = Straight()) {
    if (windows_ == nullptr || !ownWindowOnly_ || shownPart_.isValid()) return s->Areas();
    // This window alone, before its first frame: its own size at its output's scale.
    const double scale = windows_->ScaleOf(this);
    return {{{0, 0, DrawWidth(), DrawHeight()}, scale, true, {}}};
  }
  if (wayland_) return {WholeDrawing()};
  const QWindow* window = windowHandle();
  if (x11_ && window != nullptr && window->handle() != nullptr) {
    // The monitors and this window, both in the X server's pixels.
    const QRect place(window->handle()->mapToGlobal(QPoint(0, 0)), DeviceSize());
    OutputAreas areas = MonitorsInside(place, DeviceMonitors());
    for (OutputArea& area : areas) {
      // Only what the frame holds.
      const int x1 = std::min(area.rect.x + area.rect.w, frame_.Width());
      const int y1 = std::min(area.rect.y + area.rect.h, frame_.Height());
      area.rect.w = std::max(0, x1 - area.rect.x);
      area.rect.h = std::max(0, y1 - area.rect.y);
    }
    if (!areas.empty()) return areas;
  }
  return {WholeDrawing()};
}

WaylandShow* FrameBufferWidget::Straight() const { return qtPaints_ ? nullptr : wayland_.get(); }

void FrameBufferWidget::PaintThroughQt(bool on) {
  if (windows_ == nullptr || on == qtPaints_) return;
  if (on) {
    // The labels become Qt's children again, shown as they were.
    for (QWidget* label : labels_) label->setVisible(windows_->LabelShown(label));
    windows_->SetOutputs({});
    shownPart_ = QRect();
  } else {
    for (QWidget* label : labels_) {
      const bool shown = !label->isHidden();
      label->hide();
      windows_->ShowLabel(frame_, label, shown);
    }
  }
  qtPaints_ = on;
  setAttribute(Qt::WA_PaintOnScreen, !on);
  frame_.MarkAllChanged();
  if (on) {
    // The frame as the buffers had it, one pixel per logical pixel, until the next fit.
    FitImage(1.0);
    update();
  }
}

void FrameBufferWidget::ClearDrawing() {
  if (x11_ || Straight()) {
    if (x11_) x11_->AwaitRead();
    frame_.Clear();
    return;
  }
  frame_.Clear();
  update();
}

void FrameBufferWidget::Present() {
  ++framesShown_;
  if (x11_) {
    x11_->Present(frame_);
    return;
  }
  if (WaylandShow* straight = Straight()) {
    // A window alone shows all of itself, as large as it is now (black past the frame).
    if (windows_ != nullptr && ownWindowOnly_ && shownPart_ != rect()) {
      shownPart_ = rect();
      windows_->SetOutputs({{this, shownPart_}});
    }
    straight->Present(frame_);
    return;
  }
  rects_.clear();
  const bool all = frame_.Dirty().All();
  frame_.Dirty().Take(rects_, kMaxRects);
  if (all) {
    update();
    return;
  }
  if (rects_.empty()) return;
  const double scale = image_.devicePixelRatio();
  QRegion region;
  for (const PixelRect& r : rects_) region += ToLogical(r, scale);
  update(region);
}

void FrameBufferWidget::AwaitPresented() {
  if (x11_) x11_->AwaitRead();
}

void FrameBufferWidget::AddLabel(QWidget* label) {
  labels_.push_back(label);
  if (x11_) x11_->AddLabel(label);
  if (wayland_) wayland_->AddLabel(label);
  if (qtPaints_ && wayland_) label->setVisible(wayland_->LabelShown(label));
}

void FrameBufferWidget::ShowLabel(QWidget* label, bool shown) {
  if (x11_) {
    x11_->ShowLabel(frame_, label, shown);
  } else if (WaylandShow* straight = Straight()) {
    straight->ShowLabel(frame_, label, shown);
  } else if (label->isHidden() == shown) {
    label->setVisible(shown);
  }
}

bool FrameBufferWidget::LabelShown(const QWidget* label) const {
  if (WaylandShow* straight = Straight()) return straight->LabelShown(label);
  return x11_ ? x11_->LabelShown(label) : !label->isHidden();
}

void FrameBufferWidget::LabelChanged(QWidget* label) {
  // Through Qt a label repaints itself and what was under it.
  if (x11_) x11_->LabelChanged(frame_, label);
  if (WaylandShow* straight = Straight()) straight->LabelChanged(frame_, label);
}

bool FrameBufferWidget::event(QEvent* event) {
  if (x11_ && event->type() == QEvent::WinIdChange) x11_->WindowChanged(frame_, internalWinId());
  return QWidget::event(event);
}

QPaintEngine* FrameBufferWidget::paintEngine() const {
  return ShowsStraight() ? nullptr : QWidget::paintEngine();
}

void FrameBufferWidget::paintEvent(QPaintEvent* event) {
  if (x11_) {
    // The window lost these parts (mapped, exposed, uncovered): shown again at once, for a
    // run that waits (a dialog open over it) shows no new frame.
    const double scale = DeviceScale();
    for (const QRect& r : event->region()) x11_->Restore(frame_, ToDevice(r, scale));
    x11_->Present(frame_);
    return;
  }
  // On Wayland the compositor keeps what was committed: nothing is lost to show again.
  if (Straight() != nullptr) return;
  QPainter p(this);
  // The image's pixels are device pixels: each goes to one pixel of the backing store.
  const double scale = image_.isNull() ? 1.0 : image_.devicePixelRatio();
  const QRect covered(QPoint(0, 0), image_.deviceIndependentSize().toSize());
  for (const QRect& dirty : event->region()) {
    if (!image_.isNull()) {
      const QRect source = ToDevice(dirty, scale);
      p.drawImage(QRectF(source.x() / scale, source.y() / scale, source.width() / scale,
                         source.height() / scale),
                  image_, QRectF(source));
    }
    if (!covered.contains(dirty)) {
      const QRegion rest = QRegion(dirty) - QRegion(covered);
      for (const QRect& r : rest) p.fillRect(r, Qt::black);
    }
  }
}

}  // namespace vortisma
