/*
 * Owns the frame and passes the work on it to the FrameShow picked in the constructor, which
 * ShowOnLayers may replace later. Requests meant for one kind of show find it with a dynamic_cast
 * and do nothing, or answer null, false or zero, under another kind. A run fits the buffer, draws
 * and calls Present, then AwaitPresented before it writes the frame again; paint events go to the
 * same show, which restores the picture from the frame.
 */
#include "platform/widgets/FrameBufferWidget.h"

#include <QEvent>
#include <QPaintEvent>

#include "platform/widgets/BackingStoreShow.h"
#include "platform/widgets/WaylandLayerShow.h"
#include "platform/widgets/WaylandWindowShow.h"
#include "platform/widgets/X11WindowShow.h"

namespace vortisma {

namespace {

// The way this widget's frames reach the screen, chosen once: a top-level widget shown
// straight goes to its own X11 window, else to its Wayland windows, else through Qt.
std::unique_ptr<FrameShow> ShowFor(QWidget& widget, FrameBufferWidget::Showing showing) {
  if (showing == FrameBufferWidget::Showing::StraightToWindow && widget.parentWidget() == nullptr) {
    if (std::unique_ptr<X11WindowShow> x11 = X11WindowShow::Open(widget)) return x11;
    if (std::unique_ptr<WaylandWindowShow> windows = WaylandWindowShow::Open(widget)) return windows;
  }
  return std::make_unique<BackingStoreShow>(widget);
}

}  // namespace

// ShowFor runs before labels_ and framesShown_ are built, so a show being opened must not reach
// for them through the widget.
FrameBufferWidget::FrameBufferWidget(QWidget* parent, Showing showing)
    : QWidget(parent), show_(ShowFor(*this, showing)) {
  // Qt erases nothing before a paint event, so Restore has to cover the whole region it is given,
  // black where the frame does not reach.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  setPalette(pal);
  // Qt paints nothing of a window shown straight (paintEngine() is null), so it never gives it
  // a backing store of the window's size; paint events only say what to show again.
  if (ShowsStraight()) setAttribute(Qt::WA_PaintOnScreen);
}

FrameBufferWidget::~FrameBufferWidget() = default;

WaylandWindowShow* FrameBufferWidget::WaylandWindows() const {
  return dynamic_cast<WaylandWindowShow*>(show_.get());
}

WaylandLayerShow* FrameBufferWidget::Layers() const {
  return dynamic_cast<WaylandLayerShow*>(show_.get());
}

void FrameBufferWidget::ShowOnWindows(const std::vector<OutputPart>& outputs,
                                      const QSize& desktop) {
  if (WaylandWindowShow* windows = WaylandWindows()) windows->ShowOn(outputs, desktop);
}

void FrameBufferWidget::PaintThroughQt(bool on) {
  if (WaylandWindowShow* windows = WaylandWindows()) windows->PaintThroughQt(frame_, on);
}

void FrameBufferWidget::InhibitShortcuts(bool on) {
  if (WaylandWindowShow* windows = WaylandWindows()) windows->InhibitShortcuts(on);
}

bool FrameBufferWidget::ShortcutsAwaited() const {
  const WaylandWindowShow* windows = WaylandWindows();
  return windows != nullptr && windows->ShortcutsAwaited();
}

QPointF FrameBufferWidget::PointInFrame(const QWidget* window, QPointF local) const {
  return show_->PointInFrame(window, local);
}

void FrameBufferWidget::ShowOnLayers(std::unique_ptr<WaylandLayerShow> layers) {
  // Null layers leave the present show in place.
  if (!layers) return;
  // The labels keep whether they are shown.
  for (QWidget* label : labels_) {
    // LabelShown still asks the old show here, so the states have to be read before show_ is
    // replaced below. Going through labels_ in order keeps the order in which the labels are
    // painted.
    const bool shown = LabelShown(label);
    layers->AddLabel(label);
    layers->ShowLabel(frame_, label, shown);
  }
  show_ = std::move(layers);
}

bool FrameBufferWidget::ArrangeLayers() {
  WaylandLayerShow* layers = Layers();
  return layers != nullptr && layers->Arrange();
}

long FrameBufferWidget::WaylandCommits() const {
  const auto* wayland = dynamic_cast<const WaylandShow*>(show_.get());
  return wayland != nullptr ? wayland->Commits() : 0;
}

bool FrameBufferWidget::WaylandPending() const {
  const auto* wayland = dynamic_cast<const WaylandShow*>(show_.get());
  return wayland != nullptr && wayland->Pending();
}

void FrameBufferWidget::FitBufferToWidget() { show_->Fit(frame_); }

double FrameBufferWidget::DeviceScale() const { return show_->Scale(); }

OutputAreas FrameBufferWidget::Areas() const { return show_->Areas(frame_); }

void FrameBufferWidget::ClearDrawing() { show_->Clear(frame_); }

// Counts calls, even one that finds nothing changed.
void FrameBufferWidget::Present() {
  ++framesShown_;
  show_->Present(frame_);
}

// AwaitRead does nothing unless a show overrides it, so through Qt's backing store this returns at
// once.
void FrameBufferWidget::AwaitPresented() { show_->AwaitRead(); }

// The list is kept besides the show's own so that ShowOnLayers can hand the labels to the next
// show. It does not own them and nothing takes one out, so a label must still exist whenever
// ShowOnLayers runs.
void FrameBufferWidget::AddLabel(QWidget* label) {
  labels_.push_back(label);
  show_->AddLabel(label);
}

void FrameBufferWidget::ShowLabel(QWidget* label, bool shown) { show_->ShowLabel(frame_, label, shown); }

bool FrameBufferWidget::LabelShown(const QWidget* label) const { return show_->LabelShown(label); }

void FrameBufferWidget::LabelChanged(QWidget* label) { show_->LabelChanged(frame_, label); }

// The show hears of the new native window before QWidget handles the event.
bool FrameBufferWidget::event(QEvent* event) {
  if (event->type() == QEvent::WinIdChange) show_->WindowChanged(frame_);
  return QWidget::event(event);
}

// Asked anew at each call, so the answer follows show_ when it is replaced.
QPaintEngine* FrameBufferWidget::paintEngine() const {
  return ShowsStraight() ? nullptr : QWidget::paintEngine();
}

// BackingStoreShow opens its painter on this widget, which Qt allows only during a paint event.
void FrameBufferWidget::paintEvent(QPaintEvent* event) { show_->Restore(frame_, event->region()); }

}  // namespace vortisma
