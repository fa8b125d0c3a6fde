#include "platform/wayland/WaylandLayerScreens.h"

#include <poll.h>
#include <wayland-client.h>

#include <algorithm>
#include <chrono>

#include "platform/wayland/LayerSurface.h"
#include "platform/wayland/WaylandConnection.h"
#include "platform/wayland/WaylandOutput.h"
#include "platform/wayland/WaylandSeat.h"

namespace vortisma {

struct WaylandLayerScreens::Screen {
  Screen(WaylandConnection& c, WaylandOutput& o) : layer(c, o), presenter(c) {}
  LayerSurface layer;
  SurfacePresenter presenter;
  uint32_t outputName = 0;
};

std::unique_ptr<WaylandLayerScreens> WaylandLayerScreens::Open(std::string& reason) {
  std::unique_ptr<WaylandConnection> c = WaylandConnection::Connect(reason);
  if (!c) return nullptr;
  if (c->LayerShell() == nullptr || c->Compositor() == nullptr || c->Shm() == nullptr) {
    reason = "the Wayland compositor offers no layer shell";
    return nullptr;
  }
  std::unique_ptr<WaylandLayerScreens> s(new WaylandLayerScreens());
  s->connection_ = std::move(c);
  s->connection_->onOutputsChanged = [self = s.get()] {
    self->outputsChanged_ = true;
    if (self->onOutputsChanged) self->onOutputsChanged();
  };
  s->seat_ = std::make_unique<WaylandSeat>(s->connection_->BindSeat());
  s->seat_->onKey = [self = s.get()](uint32_t key) {
    if (self->onKey) self->onKey(key);
  };
  s->seat_->onMotion = [self = s.get()](wl_surface* surface, double x, double y) {
    const Screen* screen = self->Find(surface);
    if (screen == nullptr) return;
    self->lastX_ = screen->presenter.Part().x + x;
    self->lastY_ = screen->presenter.Part().y + y;
    if (self->onMotion) self->onMotion(self->lastX_, self->lastY_);
  };
  s->seat_->onButton = [self = s.get()](wl_surface*, uint32_t button) {
    if (self->onButton) self->onButton(button, self->lastX_, self->lastY_);
  };
  return s;
}

WaylandLayerScreens::~WaylandLayerScreens() {
  screens_.clear();
  seat_.reset();
  if (connection_) connection_->Flush();
}

const WaylandLayerScreens::Screen* WaylandLayerScreens::Find(const wl_surface* surface) const {
  for (const auto& s : screens_) {
    if (s->layer.Surface() == surface) return s.get();
  }
  return nullptr;
}

bool WaylandLayerScreens::Arrange(int maxWaitMs) {
  outputsChanged_ = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxWaitMs);
  // An output just plugged in is announced before it is described: one round trip brings
  // its place and size, so that it is covered with the others.
  if (connection_->Roundtrip(deadline) == RoundtripResult::Broken) return false;
  // A surface on every output, made anew: an output that moved gets its new size too.
  screens_.clear();
  for (WaylandOutput* o : connection_->ReadyOutputs()) {
    auto s = std::make_unique<Screen>(*connection_, *o);
    s->outputName = o->Name();
    screens_.push_back(std::move(s));
  }
  auto allConfigured = [this] {
    return std::all_of(screens_.begin(), screens_.end(), [](const auto& s) {
      return s->layer.Configured() || s->layer.Closed();
    });
  };
  while (!allConfigured() && std::chrono::steady_clock::now() < deadline) {
    const RoundtripResult r = connection_->Roundtrip(deadline);
    if (r == RoundtripResult::Broken) return false;
    if (r != RoundtripResult::Answered) break;  // what is configured by now is shown
  }
  std::erase_if(screens_, [](const auto& s) { return !s->layer.Configured() || s->layer.Closed(); });
  if (screens_.empty()) {
    bounds_ = {};
    return false;
  }
  int32_t x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
  for (const auto& s : screens_) {
    const WaylandOutput& o = s->layer.Output();
    x0 = std::min(x0, o.X());
    y0 = std::min(y0, o.Y());
    x1 = std::max(x1, o.X() + s->layer.Width());
    y1 = std::max(y1, o.Y() + s->layer.Height());
  }
  bounds_ = {x0, y0, x1 - x0, y1 - y0};
  for (const auto& s : screens_) {
    const WaylandOutput& o = s->layer.Output();
    s->presenter.Bind(s->layer.Surface(),
                      {o.X() - x0, o.Y() - y0, s->layer.Width(), s->layer.Height()});
  }
  return true;
}

void WaylandLayerScreens::Changed(const std::vector<PixelRect>& rects) {
  for (const auto& s : screens_) s->presenter.Changed(rects);
}

void WaylandLayerScreens::ChangedAll() {
  for (const auto& s : screens_) s->presenter.ChangedAll();
}

void WaylandLayerScreens::Show(const Picture& picture) {
  connection_->Dispatch();  // buffers released, frames asked for
  for (const auto& s : screens_) {
    if (!s->layer.Closed()) s->presenter.Show(picture);
  }
  connection_->Flush();
}

bool WaylandLayerScreens::Dispatch() { return connection_->Dispatch() && !connection_->Broken(); }

int WaylandLayerScreens::Fd() const { return connection_->Fd(); }

bool WaylandLayerScreens::Pending() const {
  for (const auto& s : screens_) {
    if (s->presenter.Pending()) return true;
  }
  return false;
}

long WaylandLayerScreens::Commits() const {
  long n = 0;
  for (const auto& s : screens_) n += s->presenter.Commits();
  return n;
}

}  // namespace vortisma
