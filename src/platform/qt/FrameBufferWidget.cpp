#include "platform/qt/FrameBufferWidget.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

#include "platform/DeviceLayout.h"
#include "platform/qt/WaylandShow.h"
#include "platform/x11/X11WidgetWindow.h"

namespace vortisma {

FrameBufferWidget::FrameBufferWidget(QWidget* parent, Showing showing) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  setPalette(pal);
  if (showing == Showing::StraightToWindow && parent == nullptr) {
    x11_ = X11WidgetWindow::Open();
    if (!x11_) {
      // The typed pointer is taken before the move, because wayland_ knows the object by its base
      // class.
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

OutputAreas FrameBufferWidget::Areas() const {
  if (WaylandShow* s = Straight()) {
    if (windows_ == nullptr || !ownWindowOnly_ || shownPart_.isValid()) return s->Areas();
    // This window alone, before its first frame: its own size at its output's scale.
    const double scale = windows_->ScaleOf(this);
    return {{{0, 0, DrawWidth(), DrawHeight()}, scale, true, {}}};
  }
  return {{{0, 0, DrawWidth(), DrawHeight()}, 1.0, true, {}}};
}

QPointF FrameBufferWidget::WaylandPointInFrame(const QWidget* window, QPointF local) const {
  return windows_ != nullptr ? windows_->ToFrame(window, local) : local;
}

void FrameBufferWidget::ShowOnLayers(std::unique_ptr<WaylandLayerShow> layers) {
  if (!layers) return;
  // The labels keep whether they are shown.
  for (QWidget* label : labels_) {
    // Asked while wayland_ is still the old show, which holds the answer; the assignment below
    // destroys it, and windows_ is cleared first so that it does not dangle.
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
  // Taken over even when Arrange reports failure, so DrawWidth and DrawHeight follow the layers'
  // bounds either way.
  drawingSize_ = layers_->Bounds().size();
  return arranged;
}

long FrameBufferWidget::WaylandCommits() const { return wayland_ ? wayland_->Commits() : 0; }

bool FrameBufferWidget::WaylandPending() const { return wayland_ && wayland_->Pending(); }

// Defined here because the unique_ptr members need complete types to delete, and the header only
// declares those classes.
FrameBufferWidget::~FrameBufferWidget() = default;

void FrameBufferWidget::FitBufferToWidget() {
  if (x11_) {
    x11_->Fit(frame_, winId(), width(), height());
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
  if (frame_.Width() == width() && frame_.Height() == height() && !image_.isNull()) return;
  frame_.Resize(width(), height());
  FitImage();
}

// QImage wraps this memory without copying or owning it, so the image has to be rebuilt after
// frame_ is resized.
void FrameBufferWidget::FitImage() {
  image_ = QImage(reinterpret_cast<uchar*>(frame_.Data()), frame_.Width(), frame_.Height(),
                  frame_.BytesPerLine(), QImage::Format_RGB32);
}

WaylandShow* FrameBufferWidget::Straight() const { return qtPaints_ ? nullptr : wayland_.get(); }

void FrameBufferWidget::PaintThroughQt(bool on) {
  // Without windows_ (X11, layer surfaces or plain Qt) there is no route to switch.
  if (windows_ == nullptr || on == qtPaints_) return;
  if (on) {
    // The labels become Qt's children again, shown as they were.
    for (QWidget* label : labels_) label->setVisible(windows_->LabelShown(label));
    windows_->SetOutputs({});
    shownPart_ = QRect();
  } else {
    for (QWidget* label : labels_) {
      // Read before hide(), which would make every label look hidden.
      const bool shown = !label->isHidden();
      label->hide();
      windows_->ShowLabel(frame_, label, shown);
    }
  }
  qtPaints_ = on;
  setAttribute(Qt::WA_PaintOnScreen, !on);
  // The route switched to has not shown the current picture, so the next Present must cover the
  // whole frame.
  frame_.MarkAllChanged();
  if (on) {
    // Fit on the Wayland route may have resized frame_ without touching image_.
    FitImage();
    update();
  }
}

void FrameBufferWidget::ClearDrawing() {
  if (x11_ || Straight()) {
    // The X server reads the frame's own pixels, so clearing before it has finished could show a
    // half-erased picture.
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
  // Asked before Take collects the rectangles; a wholly changed frame repaints the entire widget,
  // including any area beyond the image.
  const bool all = frame_.Dirty().All();
  frame_.Dirty().Take(rects_, kMaxRects);
  if (all) {
    update();
    return;
  }
  if (rects_.empty()) return;
  QRegion region;
  for (const PixelRect& r : rects_) region += QRect(r.x, r.y, r.w, r.h);
  update(region);
}

void FrameBufferWidget::AwaitPresented() {
  if (x11_) x11_->AwaitRead();
}

void FrameBufferWidget::AddLabel(QWidget* label) {
  labels_.push_back(label);
  if (x11_) x11_->AddLabel(label);
  if (wayland_) wayland_->AddLabel(label);
  // While Qt paints, the label is an ordinary child and takes over the shown state that wayland_
  // keeps for it.
  if (qtPaints_ && wayland_) label->setVisible(wayland_->LabelShown(label));
}

void FrameBufferWidget::ShowLabel(QWidget* label, bool shown) {
  if (x11_) {
    x11_->ShowLabel(frame_, label, shown);
  } else if (WaylandShow* straight = Straight()) {
    // isHidden() tells the label's own setting, whereas isVisible() would also be false while the
    // parent is not on screen. Equality here means the state has to change.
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
  // Qt can replace the native window, and x11_ must then move to the new one; internalWinId()
  // reports the id without creating a window, as winId() would.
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
    for (const QRect& r : event->region()) x11_->Restore(frame_, r);
    x11_->Present(frame_);
    return;
  }
  // On Wayland the compositor keeps what was committed: nothing is lost to show again.
  if (Straight() != nullptr) return;
  QPainter p(this);
  const QRect covered(0, 0, image_.width(), image_.height());
  for (const QRect& dirty : event->region()) {
    if (!image_.isNull()) p.drawImage(dirty.topLeft(), image_, dirty);
    // Qt does not erase an opaque widget, so what lies past the image is filled here. With an
    // 800-wide image in a 1000-wide widget, a dirty strip from 700 to 999 gets picture up to 799
    // and black from 800.
    if (!covered.contains(dirty)) {
      const QRegion rest = QRegion(dirty) - QRegion(covered);
      for (const QRect& r : rest) p.fillRect(r, Qt::black);
    }
  }
}

}  // namespace vortisma
