/*
 * Carries the changed parts of a frame buffer to Wayland surfaces. Fit gives the frame its size;
 * Present takes the dirty rectangles, refreshes the labels, marks the changes on the surfaces and
 * only then calls Show, which commits. The widget kind borrows Qt's connection and looks up each
 * window's surface again at every Show, because Qt may replace it. The layer kind passes the same
 * calls to its screens object and reads its own connection from a socket notifier.
 */
#include "platform/qt/WaylandShow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include "platform/wayland/SurfacePresenter.h"
#include "platform/wayland/WaylandConnection.h"
#include "platform/wayland/WaylandLayerScreens.h"

namespace vortisma {

namespace {

// Past this many rectangles a frame is shown as a few larger ones.
constexpr std::size_t kMaxRects = 4000;

// Null on any other platform, such as xcb, where asking for Wayland resources makes no sense;
// callers test for it.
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
  // A visible window may still be unexposed, for example before the compositor has configured it,
  // so both states are tested.
  if (handle == nullptr || !handle->isExposed()) return nullptr;
  return static_cast<wl_surface*>(native->nativeResourceForWindow("surface", handle));
}

PixelRect ToPixelRect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

}  // namespace

// After a resize the labels' state and the surfaces' contents no longer match the frame, so both
// are marked stale. An equal size returns early and keeps the picture.
void WaylandShow::Fit(FrameBuffer& frame, int32_t width, int32_t height) {
  if (frame.Width() == width && frame.Height() == height) return;
  frame.Resize(width, height);
  labels_.Invalidate();
  ChangedAll();
}

void WaylandShow::Present(FrameBuffer& frame) {
  rects_.clear();
  // Read before Take collects the rectangles, because both the label refresh and the choice below
  // depend on it.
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
  // A QPointer turns null when the widget is destroyed, so the loops below can test it before
  // touching the window.
  QPointer<QWidget> window;
  QRect part;
  SurfacePresenter presenter;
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
    : connection_(std::move(connection)) {}

// The presenters refer to the connection, so they go first while it still exists; the flush then
// sends what their destruction queued.
WaylandWidgetShow::~WaylandWidgetShow() {
  for (auto& o : outputs_) {
    if (o->window) o->window->removeEventFilter(this);
  }
  outputs_.clear();
  connection_->Flush();
}

// Replaces the whole list, so a window kept from the old one gets a new presenter, which the next
// Show binds. Each window must be non-null, since its filter is installed unchecked.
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
}

bool WaylandWidgetShow::eventFilter(QObject* watched, QEvent* event) {
  // Qt destroys a window's surface when it hides it; let go of it first.
  switch (event->type()) {
    case QEvent::Hide:
    case QEvent::WinIdChange:
    case QEvent::PlatformSurface:
      for (auto& o : outputs_) {
        if (o->window == watched) o->presenter.Unbind();
      }
      break;
    default:
      break;
  }
  // The event is only observed: false lets the window handle it as usual.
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
  long commits = 0;
  for (auto& o : outputs_) {
    wl_surface* surface = SurfaceOf(o->window);
    // Rebinds when Qt gave the window another surface, when the window has none now (null), or
    // when its part moved, say from x 0 to x 1920.
    if (surface != o->presenter.Surface() || ToPixelRect(o->part) != o->presenter.Part()) {
      o->presenter.Bind(surface, ToPixelRect(o->part));
    }
    commits += o->presenter.Show(picture) ? 1 : 0;
  }
  // Wayland requests wait in a client-side buffer until they are flushed.
  connection_->Flush();
  return commits;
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
      // A socket whose other end closed stays readable, so an enabled notifier would fire without
      // end.
      notifier_->setEnabled(false);
      if (onBroken) onBroken();
    }
  });
}

// Defined here because the header only declares the two owned types. The notifier is the later
// member and so is destroyed first, before the connection whose descriptor it watches.
WaylandLayerShow::~WaylandLayerShow() = default;

bool WaylandLayerShow::Arrange() { return screens_->Arrange(); }

QRect WaylandLayerShow::Bounds() const {
  const PixelRect& b = screens_->Bounds();
  return QRect(b.x, b.y, b.w, b.h);
}

bool WaylandLayerShow::Pending() const {
  screens_->Dispatch();
  return screens_->Pending();
}

void WaylandLayerShow::Changed(const std::vector<PixelRect>& rects) { screens_->Changed(rects); }

void WaylandLayerShow::ChangedAll() { screens_->ChangedAll(); }

// Commits is a running total, so the difference is this call's share: 10 before and 12 after gives
// 2.
long WaylandLayerShow::Show(const Picture& picture) {
  const long before = screens_->Commits();
  screens_->Show(picture);
  return screens_->Commits() - before;
}

}  // namespace vortisma
