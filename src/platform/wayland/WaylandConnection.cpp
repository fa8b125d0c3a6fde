/*
 * Opens a display connection or borrows one, and binds the globals the program uses on an event
 * queue of its own, so their handlers run only while Roundtrip or Dispatch works on that queue.
 * Start listens to the registry: Global binds what is announced, AddOutput and GlobalRemove keep
 * the list of outputs, and OutputChanged tells the owner once the start is over. Connect and
 * Borrow hand out an object only if Start was answered. ReachWayland tests the compositor over a
 * separate, short-lived connection.
 */
#include "platform/wayland/WaylandConnection.h"

#include <poll.h>
#include <wayland-client.h>
#include <wayland/wlr-layer-shell-unstable-v1-client.h>
#include <wayland/xdg-output-unstable-v1-client.h>
#include <wayland/viewporter-client.h>
#include <wayland/keyboard-shortcuts-inhibit-unstable-v1-client.h>
#include <wayland/fractional-scale-v1-client.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/wayland/BoundedRoundtrip.h"

namespace vortisma {

namespace {

std::string CompositorName() {
  // An unset variable reads as wayland-0, the name wl_display_connect itself falls back to.
  const char* name = std::getenv("WAYLAND_DISPLAY");
  return std::string("\"") + (name != nullptr && *name != 0 ? name : "wayland-0") + "\"";
}

std::string UnreachableReason() { return "cannot reach the Wayland compositor " + CompositorName(); }

std::string SilentReason() {
  return "the Wayland compositor " + CompositorName() + " did not answer within " +
         std::to_string(kCompositorAnswerTime.count() / 1000) + " s";
}

// What a failed start says, in one line.
std::string FailureReason(RoundtripResult result) {
  switch (result) {
    case RoundtripResult::Silent:
      return SilentReason();
    case RoundtripResult::Interrupted:
      return "ended while waiting for the Wayland compositor " + CompositorName();
    // Both callers ask for a reason only after another result than Answered; it is listed to make
    // the switch complete.
    case RoundtripResult::Answered:
    case RoundtripResult::Broken:
      break;
  }
  return "the Wayland compositor closed the connection";
}

}  // namespace

std::unique_ptr<WaylandConnection> WaylandConnection::Connect(std::string& reason) {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    reason = UnreachableReason();
    return nullptr;
  }
  // The object owns the display from here on, so the early return below also disconnects it.
  std::unique_ptr<WaylandConnection> c(new WaylandConnection(display, true));
  const RoundtripResult started = c->Start();
  if (started != RoundtripResult::Answered) {
    reason = FailureReason(started);
    return nullptr;
  }
  return c;
}

std::unique_ptr<WaylandConnection> WaylandConnection::Borrow(wl_display* display) {
  if (display == nullptr) return nullptr;
  // Not owned: the destructor removes our objects and queue but leaves the display connected. It
  // still flushes the display, which therefore has to outlive this object.
  std::unique_ptr<WaylandConnection> c(new WaylandConnection(display, false));
  if (c->Start() != RoundtripResult::Answered) return nullptr;
  return c;
}

WaylandConnection::WaylandConnection(wl_display* display, bool owned)
    : display_(display), owned_(owned) {
  // A queue that could not be made is not reported here; Start answers Broken for it.
  queue_ = wl_display_create_queue(display_);
}

WaylandConnection::~WaylandConnection() {
  // The order matters: outputs go while the globals they were made with still exist, the queue
  // only after the proxies attached to it, and the display last.
  outputs_.clear();
  if (layerShell_ != nullptr) {
    // The destroy request exists only from a certain version on. For an older global just the
    // client's side is freed.
    if (zwlr_layer_shell_v1_get_version(layerShell_) >= ZWLR_LAYER_SHELL_V1_DESTROY_SINCE_VERSION) {
      zwlr_layer_shell_v1_destroy(layerShell_);
    } else {
      wl_proxy_destroy(reinterpret_cast<wl_proxy*>(layerShell_));
    }
  }
  if (xdgOutputs_ != nullptr) zxdg_output_manager_v1_destroy(xdgOutputs_);
  if (viewporter_ != nullptr) wp_viewporter_destroy(viewporter_);
  if (fractionalScales_ != nullptr) wp_fractional_scale_manager_v1_destroy(fractionalScales_);
  if (shortcutsInhibits_ != nullptr) zwp_keyboard_shortcuts_inhibit_manager_v1_destroy(shortcutsInhibits_);
  if (seat_ != nullptr) {
    if (wl_seat_get_version(seat_) >= WL_SEAT_RELEASE_SINCE_VERSION) {
      wl_seat_release(seat_);
    } else {
      wl_seat_destroy(seat_);
    }
  }
  if (shm_ != nullptr) wl_shm_destroy(shm_);
  if (compositor_ != nullptr) wl_compositor_destroy(compositor_);
  if (registry_ != nullptr) wl_registry_destroy(registry_);
  // The requests above are only buffered until a flush, and a borrowed display is not closed
  // below.
  if (display_ != nullptr) wl_display_flush(display_);
  if (queue_ != nullptr) wl_event_queue_destroy(queue_);
  if (owned_ && display_ != nullptr) wl_display_disconnect(display_);
}

void WaylandConnection::Global(void* data, wl_registry* registry, uint32_t name,
                               const char* interface, uint32_t version) {
  auto* self = static_cast<WaylandConnection*>(data);
  auto bind = [&](const wl_interface* which, uint32_t most) {
    // Binds at the lower of the offered version and the one given here: a wl_compositor offered at
    // 6 is bound at 4, one offered at 3 at 3. Asking for more than is offered would be a protocol
    // error that ends the connection.
    return wl_registry_bind(registry, name, which, std::min(version, most));
  };
  if (std::strcmp(interface, wl_compositor_interface.name) == 0 && self->compositor_ == nullptr) {
    self->compositor_ = static_cast<wl_compositor*>(bind(&wl_compositor_interface, 4));
  } else if (std::strcmp(interface, wl_shm_interface.name) == 0 && self->shm_ == nullptr) {
    self->shm_ = static_cast<wl_shm*>(bind(&wl_shm_interface, 1));
  } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && self->seatName_ == 0) {
    // The seat is only noted here and bound when BindSeat is called. A name of 0 stands for no
    // seat, so the first one announced is kept.
    self->seatName_ = name;
    self->seatVersion_ = std::min<uint32_t>(version, 5);
  } else if (std::strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0 &&
             self->layerShell_ == nullptr) {
    self->layerShell_ = static_cast<zwlr_layer_shell_v1*>(bind(&zwlr_layer_shell_v1_interface, 4));
  } else if (std::strcmp(interface, zxdg_output_manager_v1_interface.name) == 0 &&
             self->xdgOutputs_ == nullptr) {
    self->xdgOutputs_ =
        static_cast<zxdg_output_manager_v1*>(bind(&zxdg_output_manager_v1_interface, 3));
    // Globals come in any order. Outputs announced before the manager get it here, later ones
    // through AddOutput.
    for (auto& o : self->outputs_) o->UseXdgOutputs(self->xdgOutputs_);
  } else if (std::strcmp(interface, wp_viewporter_interface.name) == 0 &&
             self->viewporter_ == nullptr) {
    self->viewporter_ = static_cast<wp_viewporter*>(bind(&wp_viewporter_interface, 1));
  } else if (std::strcmp(interface, wp_fractional_scale_manager_v1_interface.name) == 0 &&
             self->fractionalScales_ == nullptr) {
    self->fractionalScales_ = static_cast<wp_fractional_scale_manager_v1*>(
        bind(&wp_fractional_scale_manager_v1_interface, 1));
  } else if (std::strcmp(interface, zwp_keyboard_shortcuts_inhibit_manager_v1_interface.name) == 0 &&
             self->shortcutsInhibits_ == nullptr) {
    self->shortcutsInhibits_ = static_cast<zwp_keyboard_shortcuts_inhibit_manager_v1*>(
        bind(&zwp_keyboard_shortcuts_inhibit_manager_v1_interface, 1));
  } else if (std::strcmp(interface, wl_output_interface.name) == 0) {
    self->AddOutput(name, version);
  }
}

void WaylandConnection::GlobalRemove(void* data, wl_registry*, uint32_t name) {
  auto* self = static_cast<WaylandConnection*>(data);
  auto& outs = self->outputs_;
  const auto it = std::find_if(outs.begin(), outs.end(),
                               [name](const auto& o) { return o->Name() == name; });
  // The name may belong to a global of another kind; such a removal changes nothing here.
  if (it == outs.end()) return;
  // Erased before the owner is told, so a handler that asks for the outputs no longer finds this
  // one. Pointers to it from ReadyOutputs or OutputNamed are dangling by then.
  outs.erase(it);
  self->OutputChanged();
}

void WaylandConnection::AddOutput(uint32_t name, uint32_t version) {
  auto* output = static_cast<wl_output*>(
      wl_registry_bind(registry_, name, &wl_output_interface, std::min<uint32_t>(version, 4)));
  // xdgOutputs_ may still be null at this point; Global hands it over when it is announced.
  outputs_.push_back(std::make_unique<WaylandOutput>(output, name, xdgOutputs_));
  WaylandOutput* added = outputs_.back().get();
  // Capturing this is fine because the outputs belong to this object and are destroyed with it.
  added->onChanged = [this] { OutputChanged(); };
  OutputChanged();
}

void WaylandConnection::OutputChanged() {
  // Quiet until Start has succeeded: the outputs found on the way are there to be read when
  // Connect or Borrow returns.
  if (started_ && onOutputsChanged) onOutputsChanged();
}

RoundtripResult WaylandConnection::Start() {
  if (queue_ == nullptr) return RoundtripResult::Broken;
  // The registry (and so every global bound from it) sends its events to our queue.
  auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display_));
  if (wrapper == nullptr) return RoundtripResult::Broken;
  // Set on a wrapper, because changing the display proxy itself would affect whoever else uses a
  // borrowed display. The registry takes over the queue as it is created, so none of its events
  // can land on the default queue.
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue_);
  registry_ = wl_display_get_registry(wrapper);
  wl_proxy_wrapper_destroy(wrapper);
  static const wl_registry_listener listener = {&WaylandConnection::Global,
                                                &WaylandConnection::GlobalRemove};
  wl_registry_add_listener(registry_, &listener, this);
  // The globals, then what each output says about itself, both within one answer time.
  const auto deadline = std::chrono::steady_clock::now() + kCompositorAnswerTime;
  RoundtripResult result = Roundtrip(deadline);
  // Outputs are bound during the first trip, so what they say of themselves comes only after it.
  // The deadline is shared: time the first trip used is missing from the second.
  if (result == RoundtripResult::Answered) result = Roundtrip(deadline);
  started_ = result == RoundtripResult::Answered;
  return result;
}

wl_seat* WaylandConnection::BindSeat() {
  // Binds at the first call, and later calls return the same seat. Null when the compositor
  // announced none.
  if (seat_ == nullptr && seatName_ != 0) {
    seat_ = static_cast<wl_seat*>(
        wl_registry_bind(registry_, seatName_, &wl_seat_interface, seatVersion_));
  }
  return seat_;
}

std::vector<WaylandOutput*> WaylandConnection::ReadyOutputs() const {
  std::vector<WaylandOutput*> ready;
  for (const auto& o : outputs_) {
    // The pointers are borrowed from outputs_ and hold until that output is removed, which can
    // happen in any dispatch.
    if (o->Ready()) ready.push_back(o.get());
  }
  return ready;
}

double WaylandConnection::ScaleOn(const WaylandOutput& output) const {
  // A fraction can be shown one to one only through a viewport, so without a viewporter the
  // output's Scale() has to do.
  return viewporter_ != nullptr ? output.DeviceScale() : output.Scale();
}

WaylandOutput* WaylandConnection::OutputNamed(const std::string& connector) const {
  for (const auto& o : outputs_) {
    // An output that is not ready is passed over even if its connector matches.
    if (o->Ready() && o->Connector() == connector) return o.get();
  }
  return nullptr;
}

RoundtripResult WaylandConnection::Roundtrip(std::chrono::steady_clock::time_point deadline) {
  return BoundedRoundtrip(display_, queue_, deadline);
}

void WaylandConnection::Flush() { wl_display_flush(display_); }

bool WaylandConnection::Dispatch() {
  // Only an owned connection reads the socket here. On a borrowed one that is left to the
  // display's owner, and just the events already sorted into our queue are handled.
  if (owned_) {
    // Reading can be announced only while our queue is empty, so waiting events are handled first.
    // Once this returns 0, the read has to be ended by wl_display_read_events or
    // wl_display_cancel_read, or other threads that read the display would wait for it.
    while (wl_display_prepare_read_queue(display_, queue_) != 0) {
      if (wl_display_dispatch_queue_pending(display_, queue_) < 0) return false;
    }
    wl_display_flush(display_);
    pollfd p{wl_display_get_fd(display_), POLLIN, 0};
    // A timeout of 0 makes this a look, not a wait: with nothing to read, or on an error, the
    // announced read is cancelled.
    if (poll(&p, 1, 0) > 0 && (p.revents & POLLIN) != 0) {
      if (wl_display_read_events(display_) < 0) return false;
    } else {
      wl_display_cancel_read(display_);
    }
  }
  // Runs the handlers for what has just been read, since reading only puts events into their
  // queues.
  return wl_display_dispatch_queue_pending(display_, queue_) >= 0;
}

int WaylandConnection::Fd() const { return wl_display_get_fd(display_); }

bool WaylandConnection::Broken() const { return wl_display_get_error(display_) != 0; }

RoundtripResult ReachWayland(std::string& reason) {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    reason = UnreachableReason();
    return RoundtripResult::Broken;
  }
  // A compositor that accepts the connection but never answers would hold Qt's first round
  // trip for ever.
  RoundtripResult result = RoundtripResult::Broken;
  // Without a queue the result stays Broken. The queue is destroyed before the display it belongs
  // to is disconnected.
  if (wl_event_queue* queue = wl_display_create_queue(display)) {
    result = BoundedRoundtrip(display, queue,
                              std::chrono::steady_clock::now() + kCompositorAnswerTime);
    wl_event_queue_destroy(queue);
  }
  wl_display_disconnect(display);
  // reason is left as it was when the compositor answered.
  if (result != RoundtripResult::Answered) reason = FailureReason(result);
  return result;
}

}  // namespace vortisma
