#include "platform/widgets/WaylandShow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include "platform/DeviceLayout.h"
#include "platform/wayland/ShortcutsInhibitor.h"
#include "platform/wayland/SurfacePresenter.h"
#include "platform/wayland/WaylandConnection.h"
#include "platform/wayland/WaylandLayerScreens.h"
#include "platform/wayland/WaylandOutput.h"

namespace vortisma {

namespace {

// Past this many rectangles a frame is shown as a few larger ones.
constexpr std::size_t kMaxRects = 4000;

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

void WaylandShow::LabelsOn(const OutputAreas& areas) {
  for (const OutputArea& a : areas) {
    if (a.primary) labels_.SetScale(a.scale);
  }
}

void WaylandShow::Fit(FrameBuffer& frame, int32_t width, int32_t height) {
  if (frame.Width() == width && frame.Height() == height) return;
  frame.Resize(width, height);
  labels_.Invalidate();
  ChangedAll();
}

void WaylandShow::Present(FrameBuffer& frame) {
  rects_.clear();
  const bool all = frame.Dirty().All();
  frame.Dirty().Take(rects_, kMaxRects);
  labels_.Refresh(frame, rects_, all);
  if (all) {
    ChangedAll();
  } else {
    Changed(rects_);
  }
  const Picture picture{frame.Data(), frame.Width(), frame.Width(), frame.Height(), &labels_.Boxes()};
  commits_ += Show(picture);
}

// ------------------------------------------------------------------ Qt's windows

struct WaylandWidgetShow::Bound {
  explicit Bound(WaylandConnection& c) : presenter(c) {}
  QPointer<QWidget> window;
  QRect part;        // logical, in the desktop
  OutputArea area;   // in the frame
  SurfacePresenter presenter;
  std::unique_ptr<ShortcutsInhibitor> shortcuts;  // for the window's surface, when asked
};

std::unique_ptr<WaylandWidgetShow> WaylandWidgetShow::Open() {
  QPlatformNativeInterface* native = Native();
  if (native == nullptr) return nullptr;
  auto* display = static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
  std::unique_ptr<WaylandConnection> c = WaylandConnection::Borrow(display);
  if (!c || c->Shm() == nullptr) return nullptr;
  return std::unique_ptr<WaylandWidgetShow>(new WaylandWidgetShow(std::move(c)));
}

WaylandWidgetShow::WaylandWidgetShow(std::unique_ptr<WaylandConnection> connection)
    : connection_(std::move(connection)) {
  // An output that changes its scale or mode changes the size of the windows' buffers.
  connection_->onOutputsChanged = [this] { relayout_ = true; };
}

WaylandWidgetShow::~WaylandWidgetShow() {
  for (auto& o : outputs_) {
    if (o->window) o->window->removeEventFilter(this);
  }
  outputs_.clear();
  connection_->Flush();
}

void WaylandWidgetShow::SetOutputs(const std::vector<Output>& outputs) {
  for (auto& o : outputs_) {
    if (o->window) o->window->removeEventFilter(this);
  }
  outputs_.clear();
  for (const Output& o : outputs) {
    auto b = std::make_unique<Bound>(*connection_);
    b->window = o.window;
    b->part = o.part;
    o.window->installEventFilter(this);
    outputs_.push_back(std::move(b));
  }
  LayOut();
}

double WaylandWidgetShow::ScaleOf(const QWidget* window) const {
  const QWindow* handle = window != nullptr ? window->windowHandle() : nullptr;
  const QScreen* screen = handle != nullptr ? handle->screen() : nullptr;
  if (screen == nullptr && window != nullptr) screen = window->screen();
  if (screen == nullptr) return 1.0;
  if (const WaylandOutput* o = connection_->OutputNamed(screen->name().toStdString())) {
    return connection_->ScaleOn(*o);
  }
  return screen->devicePixelRatio();
}

void WaylandWidgetShow::LayOut() {
  relayout_ = false;
  std::vector<LogicalOutput> logical;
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
  LabelsOn(areas);
  // Every window shows all of its area again.
  ChangedAll();
}

QSize WaylandWidgetShow::FrameSize() const {
  const PixelRect f = FrameOf(Areas());
  return QSize(f.w, f.h);
}

OutputAreas WaylandWidgetShow::Areas() const {
  OutputAreas areas;
  for (const auto& o : outputs_) areas.push_back(o->area);
  return areas;
}

QPointF WaylandWidgetShow::ToFrame(const QWidget* window, QPointF local) const {
  for (const auto& o : outputs_) {
    if (o->window != window) continue;
    double x = 0, y = 0;
    SurfaceToFrame(o->area, local.x(), local.y(), x, y);
    return QPointF(x, y);
  }
  return local;
}

bool WaylandWidgetShow::eventFilter(QObject* watched, QEvent* event) {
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
        o->presenter.Unbind();
        o->shortcuts.reset();
      }
      break;
    default:
      break;
  }
  return false;
}

bool WaylandWidgetShow::Pending() const {
  connection_->Dispatch();
  for (const auto& o : outputs_) {
    if (o->presenter.Pending()) return true;
  }
  return false;
}

void WaylandWidgetShow::Changed(const std::vector<PixelRect>& rects) {
  for (auto& o : outputs_) o->presenter.Changed(rects);
}

void WaylandWidgetShow::ChangedAll() {
  for (auto& o : outputs_) o->presenter.ChangedAll();
}

long WaylandWidgetShow::Show(const Picture& picture) {
  connection_->Dispatch();
  if (relayout_) LayOut();
  long commits = 0;
  for (auto& o : outputs_) {
    wl_surface* surface = SurfaceOf(o->window);
    const SurfaceScale scale{o->area.scale, o->part.width(), o->part.height()};
    if (surface != o->presenter.Surface() || o->area.rect != o->presenter.Part() ||
        scale != o->presenter.Scale()) {
      o->presenter.Bind(surface, o->area.rect, scale);
    }
    if (inhibitShortcuts_ && surface != nullptr && (!o->shortcuts || o->shortcuts->Surface() != surface)) {
      o->shortcuts = std::make_unique<ShortcutsInhibitor>(connection_->ShortcutsInhibits(), surface,
                                                          connection_->BindSeat());
    }
    commits += o->presenter.Show(picture) ? 1 : 0;
  }
  connection_->Flush();
  return commits;
}

void WaylandWidgetShow::InhibitShortcuts(bool on) {
  inhibitShortcuts_ = on;
  if (!on) {
    for (auto& o : outputs_) o->shortcuts.reset();
  }
}

bool WaylandWidgetShow::ShortcutsInhibited() const {
  connection_->Dispatch();
  for (const auto& o : outputs_) {
    if (o->shortcuts && o->shortcuts->Active()) return true;
  }
  return false;
}

bool WaylandWidgetShow::ShortcutsAwaited() const {
  if (!inhibitShortcuts_) return false;
  connection_->Dispatch();
  bool asked = false;
  for (const auto& o : outputs_) {
    if (!o->shortcuts || !o->shortcuts->Asked()) continue;
    if (o->shortcuts->Granted()) return false;
    asked = true;
  }
  return asked;
}

// ------------------------------------------------------------------ layer shell

std::unique_ptr<WaylandLayerShow> WaylandLayerShow::Open(std::string& reason) {
  std::unique_ptr<WaylandLayerScreens> screens = WaylandLayerScreens::Open(reason);
  if (!screens) return nullptr;
  return std::unique_ptr<WaylandLayerShow>(new WaylandLayerShow(std::move(screens)));
}

WaylandLayerShow::WaylandLayerShow(std::unique_ptr<WaylandLayerScreens> screens)
    : screens_(std::move(screens)) {
  // The compositor's events wake the event loop; they are read and handled at once.
  notifier_ = std::make_unique<QSocketNotifier>(screens_->Fd(), QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
    if (!screens_->Dispatch()) {
      notifier_->setEnabled(false);
      if (onBroken) onBroken();
    }
  });
}

WaylandLayerShow::~WaylandLayerShow() = default;

bool WaylandLayerShow::Arrange() {
  const bool arranged = screens_->Arrange();
  LabelsOn(screens_->Areas());
  return arranged;
}

QRect WaylandLayerShow::Bounds() const {
  const PixelRect& b = screens_->Bounds();
  return QRect(b.x, b.y, b.w, b.h);
}

OutputAreas WaylandLayerShow::Areas() const { return screens_->Areas(); }

bool WaylandLayerShow::Pending() const {
  screens_->Dispatch();
  return screens_->Pending();
}

void WaylandLayerShow::Changed(const std::vector<PixelRect>& rects) { screens_->Changed(rects); }

void WaylandLayerShow::ChangedAll() { screens_->ChangedAll(); }

long WaylandLayerShow::Show(const Picture& picture) {
  const long before = screens_->Commits();
  screens_->Show(picture);
  return screens_->Commits() - before;
}

}  // namespace vortisma
