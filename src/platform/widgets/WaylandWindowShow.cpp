/*
 * Binds a presenter to the surface of each of Qt's windows and shows that window's part of the
 * frame on it, or hands the work to Qt's own painting while qtPaints_ is set. ShowOn and Present
 * choose the windows, LayOut gives each its area in the frame, and Show binds what changed and
 * commits. Window events only set relayout_ or let go of a surface; the next Show lays out or
 * binds again. The base class's record of which labels are shown can fall behind while Qt paints,
 * until PaintThroughQt brings it back in step.
 */
#include "platform/widgets/WaylandWindowShow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include "platform/DeviceLayout.h"
#include "platform/wayland/ShortcutsInhibitor.h"
#include "platform/wayland/SurfacePresenter.h"
#include "platform/wayland/WaylandConnection.h"
#include "platform/wayland/WaylandOutput.h"

namespace vortisma {

namespace {

// Null on other platforms: the resources asked for by name below are cast to Wayland types, which
// holds only there.
QPlatformNativeInterface* Native() {
  return QGuiApplication::platformName() == QLatin1String("wayland")
             ? QGuiApplication::platformNativeInterface()
             : nullptr;
}

// The surface Qt shows the window on, while it has one and the compositor showed it.
wl_surface* SurfaceOf(QWidget* window) {
  QPlatformNativeInterface* native = Native();
  if (native == nullptr || window == nullptr || !window->isVisible()) return nullptr;
  QWindow* handle = window->windowHandle();
  if (handle == nullptr || !handle->isExposed()) return nullptr;
  return static_cast<wl_surface*>(native->nativeResourceForWindow("surface", handle));
}

PixelRect ToPixelRect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

}  // namespace

// One window and what is shown on it. The window pointer clears itself when the widget is
// destroyed, so it is checked before use; the entry itself stays, which keeps the indexes in
// LayOut in step.
struct WaylandWindowShow::Bound {
  explicit Bound(WaylandConnection& c) : presenter(c) {}
  QPointer<QWidget> window;
  QRect part;        // logical, in the desktop
  OutputArea area;   // in the frame
  SurfacePresenter presenter;
  std::unique_ptr<ShortcutsInhibitor> shortcuts;  // for the window's surface, when asked
};

// Null unless Qt runs on Wayland and the borrowed connection offers shared memory, which the
// presenters' buffers need.
std::unique_ptr<WaylandWindowShow> WaylandWindowShow::Open(QWidget& widget) {
  QPlatformNativeInterface* native = Native();
  if (native == nullptr) return nullptr;
  auto* display = static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
  std::unique_ptr<WaylandConnection> c = WaylandConnection::Borrow(display);
  if (!c || c->Shm() == nullptr) return nullptr;
  return std::unique_ptr<WaylandWindowShow>(new WaylandWindowShow(widget, std::move(c)));
}

// The callback only sets a flag; the next Show lays the windows out anew before it commits.
WaylandWindowShow::WaylandWindowShow(QWidget& widget, std::unique_ptr<WaylandConnection> connection)
    : widget_(widget), connection_(std::move(connection)), qt_(widget) {
  // An output that changes its scale or mode changes the size of the windows' buffers.
  connection_->onOutputsChanged = [this] { relayout_ = true; };
}

// The presenters go while the connection still lives, and the flush then sends whatever is still
// queued.
WaylandWindowShow::~WaylandWindowShow() {
  for (auto& o : outputs_) {
    if (o->window) o->window->removeEventFilter(this);
  }
  outputs_.clear();
  connection_->Flush();
}

// ------------------------------------------------------------------ the frame

void WaylandWindowShow::ShowOn(const std::vector<OutputPart>& outputs, const QSize& desktop) {
  // With no list the widget's own window is shown: the empty shownPart_ makes the next Present
  // bind it, and the invalid size lets DrawingSize fall back on the widget until Fit measures it.
  ownWindowOnly_ = outputs.empty();
  shownPart_ = QRect();
  // Before FrameSize, which is worked out from the areas LayOut sets in here.
  SetOutputs(outputs);
  // The frame holds every window's area in device pixels.
  const QSize frame = FrameSize();
  drawingSize_ = ownWindowOnly_ ? QSize() : (frame.isEmpty() ? desktop : frame);
}

void WaylandWindowShow::PaintThroughQt(FrameBuffer& frame, bool on) {
  if (on == qtPaints_) return;
  if (on) {
    // The labels become Qt's children again, shown as they were.
    for (QWidget* label : labels_) label->setVisible(WaylandShow::LabelShown(label));
    // Lets go of the surfaces before Qt paints on them. The list is not kept: after a switch back,
    // the widget's own window is bound by the next Present, a list of windows by the next ShowOn.
    SetOutputs({});
    shownPart_ = QRect();
  } else {
    for (QWidget* label : labels_) {
      // isHidden, not isVisible: a label in a hidden parent is not visible yet still counts as
      // shown. It is read before hide() and passed on, since changes made while Qt painted went to
      // qt_ alone.
      const bool shown = !label->isHidden();
      label->hide();
      WaylandShow::ShowLabel(frame, label, shown);
    }
  }
  qtPaints_ = on;
  widget_.setAttribute(Qt::WA_PaintOnScreen, !on);
  frame.MarkAllChanged();
  if (on) {
    // The frame as the buffers had it, one pixel per logical pixel, until the next fit.
    qt_.FitImage(frame, 1.0);
    widget_.update();
  }
}

void WaylandWindowShow::Fit(FrameBuffer& frame) {
  if (qtPaints_) {
    qt_.Fit(frame);
    return;
  }
  // A window alone: the frame is its size in device pixels, from now until the next fit.
  if (ownWindowOnly_) {
    const double scale = ScaleOf(&widget_);
    drawingSize_ = QSize(ToDevice(widget_.width(), scale), ToDevice(widget_.height(), scale));
  }
  const QSize size = DrawingSize();
  Fit(frame, size.width(), size.height());
}

QSize WaylandWindowShow::DrawingSize() const {
  // Valid includes 0 x 0: only a size not set yet falls through, to the widget's logical size when
  // Qt does not paint.
  if (drawingSize_.isValid()) return drawingSize_;
  return qtPaints_ ? qt_.DeviceSize() : widget_.size();
}

double WaylandWindowShow::Scale() const {
  // The surfaces' buffers are their outputs' device pixels; the labels are drawn at the scale
  // of the output they are shown on.
  return qtPaints_ ? qt_.Scale() : WaylandShow::Scale();
}

OutputAreas WaylandWindowShow::Areas(const FrameBuffer& /*frame*/) const {
  if (qtPaints_) return {WholeDrawingOf(widget_, DrawingSize(), Scale())};
  if (!ownWindowOnly_ || shownPart_.isValid()) return WindowAreas();
  // The widget's window alone, before its first frame: its own size at its output's scale.
  const QSize size = DrawingSize();
  return {{{0, 0, size.width(), size.height()}, ScaleOf(&widget_), true, {}}};
}

void WaylandWindowShow::Clear(FrameBuffer& frame) {
  if (qtPaints_) {
    qt_.Clear(frame);
  } else {
    frame.Clear();
  }
}

void WaylandWindowShow::Present(FrameBuffer& frame) {
  if (qtPaints_) {
    qt_.Present(frame);
    return;
  }
  // A window alone shows all of itself, as large as it is now (black past the frame).
  if (ownWindowOnly_ && shownPart_ != widget_.rect()) {
    // A resize comes through here as well: it gets new presenters and a new layout, before the
    // base class refreshes the labels at the scale that layout sets.
    shownPart_ = widget_.rect();
    SetOutputs({{&widget_, shownPart_}});
  }
  WaylandShow::Present(frame);
}

void WaylandWindowShow::AddLabel(QWidget* label) {
  labels_.push_back(label);
  WaylandShow::AddLabel(label);
  // Adding hid the label; while Qt paints, it has to be a visible child again.
  if (qtPaints_) label->setVisible(WaylandShow::LabelShown(label));
}

void WaylandWindowShow::ShowLabel(FrameBuffer& frame, QWidget* label, bool shown) {
  if (qtPaints_) {
    qt_.ShowLabel(frame, label, shown);
  } else {
    WaylandShow::ShowLabel(frame, label, shown);
  }
}

bool WaylandWindowShow::LabelShown(const QWidget* label) const {
  return qtPaints_ ? qt_.LabelShown(label) : WaylandShow::LabelShown(label);
}

void WaylandWindowShow::LabelChanged(FrameBuffer& frame, QWidget* label) {
  // While Qt paints, a label is an ordinary child widget and repaints itself.
  if (!qtPaints_) WaylandShow::LabelChanged(frame, label);
}

void WaylandWindowShow::Restore(FrameBuffer& frame, const QRegion& region) {
  if (qtPaints_) qt_.Restore(frame, region);
}

// ------------------------------------------------------------------ the windows

void WaylandWindowShow::SetOutputs(const std::vector<OutputPart>& outputs) {
  for (auto& o : outputs_) {
    if (o->window) o->window->removeEventFilter(this);
  }
  outputs_.clear();
  for (const OutputPart& o : outputs) {
    auto b = std::make_unique<Bound>(*connection_);
    b->window = o.window;
    b->part = o.part;
    // Each window given must exist, as it is used here without a check. Its area is left for
    // LayOut to fill.
    o.window->installEventFilter(this);
    outputs_.push_back(std::move(b));
  }
  LayOut();
}

// Takes the screen of the window's handle, then the widget's when there is no handle, and gives 1
// when neither is known. The connection's scale comes before Qt's ratio, which serves only when no
// output has the screen's name.
double WaylandWindowShow::ScaleOf(const QWidget* window) const {
  const QWindow* handle = window != nullptr ? window->windowHandle() : nullptr;
  const QScreen* screen = handle != nullptr ? handle->screen() : nullptr;
  if (screen == nullptr && window != nullptr) screen = window->screen();
  if (screen == nullptr) return 1.0;
  if (const WaylandOutput* o = connection_->OutputNamed(screen->name().toStdString())) {
    return connection_->ScaleOn(*o);
  }
  return screen->devicePixelRatio();
}

void WaylandWindowShow::LayOut() {
  relayout_ = false;
  std::vector<LogicalOutput> logical;
  // One entry for every window, even a destroyed one (its scale is then 1), since areas[i] below
  // has to belong to outputs_[i].
  for (const auto& o : outputs_) {
    logical.push_back({ToPixelRect(o->part), ScaleOf(o->window), {}});
  }
  OutputAreas areas = LayOutInDevicePixels(logical);
  // The labels go where Qt says the primary screen is, else on the first window.
  const QScreen* primary = QGuiApplication::primaryScreen();
  std::size_t first = 0;
  for (std::size_t i = 0; i < outputs_.size(); ++i) {
    const QWidget* w = outputs_[i]->window;
    if (w != nullptr && primary != nullptr && w->screen() == primary) {
      first = i;
      break;
    }
  }
  for (std::size_t i = 0; i < outputs_.size(); ++i) {
    areas[i].primary = i == first;
    if (const QWidget* w = outputs_[i]->window; w != nullptr && w->screen() != nullptr) {
      areas[i].name = w->screen()->name().toStdString();
    }
    outputs_[i]->area = areas[i];
  }
  // After the loop, as it looks for the area marked primary. With no windows the labels keep their
  // scale.
  LabelsOn(areas);
  // Every window shows all of its area again.
  ChangedAll();
}

QSize WaylandWindowShow::FrameSize() const {
  const PixelRect f = FrameOf(WindowAreas());
  return QSize(f.w, f.h);
}

OutputAreas WaylandWindowShow::WindowAreas() const {
  OutputAreas areas;
  for (const auto& o : outputs_) areas.push_back(o->area);
  return areas;
}

// Goes through the window's area, unlike the base class, which takes the point as the frame's
// already. A window not in the list gets its point back unchanged, as does any window while Qt
// paints, when the list is empty.
QPointF WaylandWindowShow::PointInFrame(const QWidget* window, QPointF local) const {
  for (const auto& o : outputs_) {
    if (o->window != window) continue;
    double x = 0, y = 0;
    SurfaceToFrame(o->area, local.x(), local.y(), x, y);
    return QPointF(x, y);
  }
  return local;
}

bool WaylandWindowShow::eventFilter(QObject* watched, QEvent* event) {
  // Qt destroys a window's surface when it hides it; let go of it first.
  switch (event->type()) {
    case QEvent::ScreenChangeInternal:
      relayout_ = true;
      break;
    case QEvent::Hide:
    case QEvent::WinIdChange:
    case QEvent::PlatformSurface:
      for (auto& o : outputs_) {
        if (o->window != watched) continue;
        // A PlatformSurface event can also tell of a new surface; Show binds again whenever the
        // surface differs. The inhibitor belongs to the old surface and goes with it, and Show
        // makes another while inhibitShortcuts_ is set.
        o->presenter.Unbind();
        o->shortcuts.reset();
      }
      break;
    default:
      break;
  }
  // The window still gets the event.
  return false;
}

bool WaylandWindowShow::Pending() const {
  connection_->Dispatch();
  for (const auto& o : outputs_) {
    if (o->presenter.Pending()) return true;
  }
  return false;
}

void WaylandWindowShow::Changed(const std::vector<PixelRect>& rects) {
  for (auto& o : outputs_) o->presenter.Changed(rects);
}

void WaylandWindowShow::ChangedAll() {
  for (auto& o : outputs_) o->presenter.ChangedAll();
}

long WaylandWindowShow::Show(const Picture& picture) {
  // Events first, as they can set relayout_; then the layout, because the loop compares each
  // presenter with the area it sets.
  connection_->Dispatch();
  if (relayout_) LayOut();
  long commits = 0;
  for (auto& o : outputs_) {
    wl_surface* surface = SurfaceOf(o->window);
    const SurfaceScale scale{o->area.scale, o->part.width(), o->part.height()};
    // Binds only on a difference: another surface (null once the window is hidden), another area
    // in the frame or another scale.
    if (surface != o->presenter.Surface() || o->area.rect != o->presenter.Part() ||
        scale != o->presenter.Scale()) {
      o->presenter.Bind(surface, o->area.rect, scale);
    }
    // Made here because the surface is known only while the window is exposed; one made for an
    // earlier surface is replaced.
    if (inhibitShortcuts_ && surface != nullptr && (!o->shortcuts || o->shortcuts->Surface() != surface)) {
      o->shortcuts = std::make_unique<ShortcutsInhibitor>(connection_->ShortcutsInhibits(), surface,
                                                          connection_->BindSeat());
    }
    commits += o->presenter.Show(picture) ? 1 : 0;
  }
  // Once for all windows, after the last of them had its turn.
  connection_->Flush();
  return commits;
}

// ------------------------------------------------------------------ shortcuts

void WaylandWindowShow::InhibitShortcuts(bool on) {
  // Turning on takes effect at the next Show, turning off at once.
  inhibitShortcuts_ = on;
  if (!on) {
    for (auto& o : outputs_) o->shortcuts.reset();
  }
}

bool WaylandWindowShow::ShortcutsInhibited() const {
  connection_->Dispatch();
  for (const auto& o : outputs_) {
    if (o->shortcuts && o->shortcuts->Active()) return true;
  }
  return false;
}

bool WaylandWindowShow::ShortcutsAwaited() const {
  if (!inhibitShortcuts_) return false;
  connection_->Dispatch();
  bool asked = false;
  for (const auto& o : outputs_) {
    if (!o->shortcuts || !o->shortcuts->Asked()) continue;
    // One grant settles it, in whatever order the windows come: with one asked and another granted
    // the answer is false. With none asked it is false too.
    if (o->shortcuts->Granted()) return false;
    asked = true;
  }
  return asked;
}

}  // namespace vortisma
