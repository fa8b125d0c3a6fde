#include "platform/wayland/WaylandLayerScreens.h"

#include <poll.h>
#include <wayland-client.h>

#include <algorithm>
#include <chrono>

#include "platform/DeviceLayout.h"
#include "platform/wayland/LayerSurface.h"
#include "platform/wayland/ShortcutsInhibitor.h"
#include "platform/wayland/WaylandConnection.h"
#include "platform/wayland/WaylandOutput.h"
#include "platform/wayland/WaylandSeat.h"

namespace vortisma {

struct WaylandLayerScreens::Screen {
  Screen(WaylandConnection& c, WaylandOutput& o) : layer(c, o), presenter(c) {}
  LayerSurface layer;
  SurfacePresenter presenter;
  std::unique_ptr<ShortcutsInhibitor> shortcuts;  // the compositor's shortcuts held back
  uint32_t outputName = 0;
  OutputArea area;  // in the picture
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
    // An output that changed may have a scale of its own now: said again once shown.
    self->preferredScales_.clear();
    self->outputsChanged_ = true;
    if (self->onOutputsChanged) self->onOutputsChanged();
  };
  s->seat_ = std::make_unique<WaylandSeat>(s->connection_->BindSeat());
  s->seat_->onKey = [self = s.get()](uint32_t key) {
    if (self->onKey) self->onKey(key);
  };
  s->seat_->onMotion = [self = s.get()](wl_surface* surface, double x, double y) {
    if (!self->ToPicture(surface, x, y, self->lastX_, self->lastY_)) return;
    if (self->onMotion) self->onMotion(self->lastX_, self->lastY_);
  };
  s->seat_->onButton = [self = s.get()](wl_surface*, uint32_t button) {
    if (self->onButton) self->onButton(button, self->lastX_, self->lastY_);
  };
  s->seat_->onKeyboardFocus = [self = s.get()](wl_surface* surface) { self->KeyboardFocus(surface); };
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
  // A surface on every output, made anew: an output that moved gets its new size too. The
  // keyboard leaving the old ones is not the user's doing.
  keyboardHeld_ = false;
  keyboardLeft_ = false;
  screens_.clear();
  for (WaylandOutput* o : connection_->ReadyOutputs()) {
    auto s = std::make_unique<Screen>(*connection_, *o);
    s->outputName = o->Name();
    // The scale the compositor prefers once a surface shows on its output (before that it may
    // say one of no output, as KWin says 1): kept for the output, and laid out anew when it
    // is not the one the surface was laid out at.
    s->layer.onScaleChanged = [this, screen = s.get()] {
      const double preferred = screen->layer.PreferredScale();
      if (screen->presenter.Commits() == 0 || preferred <= 0) return;
      preferredScales_[screen->outputName] = preferred;
      if (preferred == screen->area.scale) return;
      outputsChanged_ = true;
      if (onOutputsChanged) onOutputsChanged();
    };
    s->shortcuts = std::make_unique<ShortcutsInhibitor>(connection_->ShortcutsInhibits(),
                                                        s->layer.Surface(), connection_->BindSeat());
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
  areas_.clear();
  if (screens_.empty()) {
    bounds_ = {};
    return false;
  }
  // Each surface at the scale the compositor preferred for a surface shown on its output,
  // where it said one, else at the output's.
  std::vector<LogicalOutput> logical;
  for (const auto& s : screens_) {
    const WaylandOutput& o = s->layer.Output();
    const auto preferred = preferredScales_.find(s->outputName);
    logical.push_back({{o.X(), o.Y(), s->layer.Width(), s->layer.Height()},
                       preferred != preferredScales_.end() ? preferred->second : connection_->ScaleOn(o),
                       o.Connector()});
  }
  areas_ = LayOutInDevicePixels(logical);
  bounds_ = FrameOf(areas_);
  for (std::size_t i = 0; i < screens_.size(); ++i) {
    Screen& s = *screens_[i];
    s.area = areas_[i];
    s.presenter.Bind(s.layer.Surface(), s.area.rect,
                     {s.area.scale, s.layer.Width(), s.layer.Height()});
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
  AfterEvents();
}

bool WaylandLayerScreens::Dispatch() {
  const bool alive = connection_->Dispatch() && !connection_->Broken();
  AfterEvents();
  return alive;
}

void WaylandLayerScreens::KeyboardFocus(const wl_surface* surface) {
  if (surface != nullptr && Find(surface) != nullptr) {
    keyboardHeld_ = true;
    keyboardLeft_ = false;
  } else if (keyboardHeld_) {
    keyboardHeld_ = false;
    keyboardLeft_ = true;
  }
}

void WaylandLayerScreens::AfterEvents() {
  if (!keyboardLeft_ || keyboardHeld_) return;
  keyboardLeft_ = false;
  if (onKeyboardLost) onKeyboardLost();
}

bool WaylandLayerScreens::ShortcutsInhibited() const {
  return std::any_of(screens_.begin(), screens_.end(),
                     [](const auto& s) { return s->shortcuts && s->shortcuts->Active(); });
}

int WaylandLayerScreens::Fd() const { return connection_->Fd(); }

bool WaylandLayerScreens::Pending() const {
  for (const auto& s : screens_) {
    if (s->presenter.Pending()) return true;
  }
  return false;
}

bool WaylandLayerScreens::ToPicture(const wl_surface* surface, double x, double y, double& px,
                                    double& py) const {
  const Screen* screen = Find(surface);
  if (screen == nullptr) return false;
  SurfaceToFrame(screen->area, x, y, px, py);
  return true;
}

const SurfacePresenter& WaylandLayerScreens::Presenter(std::size_t i) const {
  return screens_.at(i)->presenter;
}

// Counts the present surfaces only, so the sum starts again from zero after Arrange.
long WaylandLayerScreens::Commits() const {
  long n = 0;
  for (const auto& s : screens_) n += s->presenter.Commits();
  return n;
}

}  // namespace vortisma
