/*
 * Learns from the Wayland compositor when the session goes idle and when input comes again. Open
 * connects, finds a seat and an idle protocol, and hooks the display's socket into Qt's event
 * loop; it has to succeed before Arm is called. Arm asks for a notification after the wait, and
 * Read dispatches the compositor's events, which end up in onIdle and onActive. libwayland only
 * queues requests, so Arm and Disarm finish with Flush. A broken connection leads to Lose, which
 * reports it once.
 */
#include "idle/WaylandIdleSource.h"

#include <poll.h>
#include <wayland-client.h>

#include <QSocketNotifier>
#include <cerrno>
#include <cstring>

#include "wayland/ext-idle-notify-v1-client.h"
#include "wayland/kde-idle-client.h"

namespace vortisma {

namespace {

class WaylandIdleSource final : public IdleSource {
 public:
  ~WaylandIdleSource() override {
    // The notifier goes first because it watches the descriptor that wl_display_disconnect closes,
    // and the display goes last because the other objects belong to it. The null checks serve an
    // Open that stopped partway.
    notifier_.reset();
    DropWait();
    if (extNotifier_ != nullptr) ext_idle_notifier_v1_destroy(extNotifier_);
    if (kdeIdle_ != nullptr) org_kde_kwin_idle_destroy(kdeIdle_);
    if (seat_ != nullptr) wl_seat_destroy(seat_);
    if (registry_ != nullptr) wl_registry_destroy(registry_);
    if (display_ != nullptr) wl_display_disconnect(display_);
  }

  bool Open(std::string& why) {
    display_ = wl_display_connect(nullptr);
    if (display_ == nullptr) {
      why = "no Wayland compositor to connect to";
      return false;
    }
    registry_ = wl_display_get_registry(display_);
    // Static because libwayland keeps the pointer to a listener and makes no copy; the listeners
    // in Arm are static for the same reason.
    static const wl_registry_listener kRegistry = {
        [](void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
          auto* self = static_cast<WaylandIdleSource*>(data);
          if (std::strcmp(interface, wl_seat_interface.name) == 0 && self->seat_ == nullptr) {
            self->seat_ = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
          } else if (std::strcmp(interface, ext_idle_notifier_v1_interface.name) == 0) {
            self->extNotifier_ = static_cast<ext_idle_notifier_v1*>(
                wl_registry_bind(registry, name, &ext_idle_notifier_v1_interface, 1));
          } else if (std::strcmp(interface, org_kde_kwin_idle_interface.name) == 0) {
            self->kdeIdle_ = static_cast<org_kde_kwin_idle*>(
                wl_registry_bind(registry, name, &org_kde_kwin_idle_interface, 1));
          }
        },
        [](void*, wl_registry*, uint32_t) {}};
    wl_registry_add_listener(registry_, &kRegistry, this);
    // The compositor announces its globals in answer to the registry request. The roundtrip waits
    // for them, so the pointers checked below are filled by then.
    if (wl_display_roundtrip(display_) < 0) {
      why = std::string("the Wayland compositor did not answer: ") + std::strerror(errno);
      return false;
    }
    if (seat_ == nullptr) {
      why = "the Wayland compositor offers no seat";
      return false;
    }
    if (extNotifier_ == nullptr && kdeIdle_ == nullptr) {
      why = "the Wayland compositor tells no client when the session is idle "
            "(it offers neither ext_idle_notifier_v1 nor org_kde_kwin_idle)";
      return false;
    }
    // The idle notifications' events are all the watcher reads from the compositor.
    notifier_ = std::make_unique<QSocketNotifier>(wl_display_get_fd(display_), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [this] { Read(); });
    // Flush may end in Lose, which switches notifier_ off, so it comes after the notifier is made.
    return Flush();
  }

  std::string Name() const override {
    return extNotifier_ != nullptr ? "ext_idle_notifier_v1" : "org_kde_kwin_idle";
  }

  void Arm(int64_t waitMs) override {
    // One wait at a time: events still queued for a destroyed object are not delivered, so the old
    // wait cannot report after this.
    DropWait();
    const auto timeout = static_cast<uint32_t>(waitMs);
    // The ext protocol is used when both are offered, as Name says too. Note that the two requests
    // take the seat and the timeout in opposite order.
    if (extNotifier_ != nullptr) {
      extWait_ = ext_idle_notifier_v1_get_idle_notification(extNotifier_, timeout, seat_);
      static const ext_idle_notification_v1_listener kListener = {
          [](void* data, ext_idle_notification_v1*) { static_cast<WaylandIdleSource*>(data)->Idled(); },
          [](void* data, ext_idle_notification_v1*) { static_cast<WaylandIdleSource*>(data)->Resumed(); }};
      ext_idle_notification_v1_add_listener(extWait_, &kListener, this);
    } else {
      kdeWait_ = org_kde_kwin_idle_get_idle_timeout(kdeIdle_, seat_, timeout);
      static const org_kde_kwin_idle_timeout_listener kListener = {
          [](void* data, org_kde_kwin_idle_timeout*) { static_cast<WaylandIdleSource*>(data)->Idled(); },
          [](void* data, org_kde_kwin_idle_timeout*) { static_cast<WaylandIdleSource*>(data)->Resumed(); }};
      org_kde_kwin_idle_timeout_add_listener(kdeWait_, &kListener, this);
    }
    Flush();
  }

  void Disarm() override {
    DropWait();
    Flush();
  }

 private:
  void DropWait() {
    if (extWait_ != nullptr) ext_idle_notification_v1_destroy(extWait_);
    if (kdeWait_ != nullptr) org_kde_kwin_idle_timeout_release(kdeWait_);
    extWait_ = nullptr;
    kdeWait_ = nullptr;
  }

  void Idled() {
    if (onIdle) onIdle();
  }
  void Resumed() {
    if (onActive) onActive();
  }

  // Sends what is queued; a compositor that went away ends the source.
  bool Flush() {
    if (lost_) return false;
    while (wl_display_flush(display_) < 0) {
      // EAGAIN means the socket's buffer is full: wait up to a second for room and go on. A
      // timeout or any other error counts as a lost compositor.
      if (errno == EAGAIN) {
        pollfd out{wl_display_get_fd(display_), POLLOUT, 0};
        if (poll(&out, 1, 1000) > 0) continue;
      }
      Lose();
      return false;
    }
    return true;
  }

  void Read() {
    if (lost_) return;
    // libwayland refuses to prepare a read while events are still queued, so these are dispatched
    // until the queue is empty. After a successful prepare, wl_display_read_events has to follow.
    while (wl_display_prepare_read(display_) != 0) {
      if (wl_display_dispatch_pending(display_) < 0) return Lose();
    }
    if (wl_display_read_events(display_) < 0 || wl_display_dispatch_pending(display_) < 0) {
      return Lose();
    }
    // Handlers and dispatching may have queued requests; send them now rather than at the next
    // event.
    Flush();
  }

  void Lose() {
    if (lost_) return;
    // Set before onLost, so that a Disarm from within the callback does not report the loss again.
    lost_ = true;
    // A closed socket stays readable, and the notifier would fire without end.
    notifier_->setEnabled(false);
    const int error = wl_display_get_error(display_);
    if (onLost) {
      onLost(std::string("the Wayland compositor went away") +
             (error != 0 ? std::string(" (") + std::strerror(error) + ")" : std::string()));
    }
  }

  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_seat* seat_ = nullptr;
  ext_idle_notifier_v1* extNotifier_ = nullptr;
  org_kde_kwin_idle* kdeIdle_ = nullptr;
  ext_idle_notification_v1* extWait_ = nullptr;
  org_kde_kwin_idle_timeout* kdeWait_ = nullptr;
  std::unique_ptr<QSocketNotifier> notifier_;
  bool lost_ = false;
};

}  // namespace

std::unique_ptr<IdleSource> OpenWaylandIdleSource(std::string& why) {
  auto source = std::make_unique<WaylandIdleSource>();
  // On failure the source is destroyed here, which closes whatever Open had opened.
  if (!source->Open(why)) return nullptr;
  return source;
}

}  // namespace vortisma
