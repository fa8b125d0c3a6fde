#include "idle/X11IdleSource.h"

// Qt's headers first: Xlib's macros (Bool, Status) break them.
#include <QSocketNotifier>

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

#include "platform/x11/X11Display.h"

namespace vortisma {

namespace {

// The server's screen-saver timeout is counted in whole seconds: a wait rounded up, at least 1.
int TimeoutSeconds(int64_t waitMs) {
  const int64_t seconds = (waitMs + 999) / 1000;
  if (seconds < 1) return 1;
  if (seconds > 32767) return 32767;  // the protocol's field is 16 bits, signed
  return static_cast<int>(seconds);
}

// A request the server refused (none is expected of these) is no reason to end the watcher:
// Xlib's default handler would end the process.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// The connection is lost: Xlib's default handlers would print their own line and end the
// process. These let it go on: every call on the display returns at once from then on, and the
// source, seeing the mark, ends through the event loop (so that the saver is ended too).
int QuietIOError(Display*) { return 0; }
void MarkConnectionLost(Display*, void* lost) { *static_cast<bool*>(lost) = true; }

class X11IdleSource final : public IdleSource {
 public:
  ~X11IdleSource() override {
    notifier_.reset();
    if (display_ == nullptr) return;
    if (!lost_) {
      StopListening();
      PutTimeoutBack();
      Suspend(false);
    }
    // Sends what is queued (nothing once the connection is lost) and frees the display.
    XCloseDisplay(display_);
  }

  bool Open(std::string& why) {
    display_ = XOpenDisplay(nullptr);
    if (display_ == nullptr) {
      CanOpenDisplay(why);
      return false;
    }
    XSetErrorHandler(IgnoreXError);
    XSetIOErrorHandler(QuietIOError);
    XSetIOErrorExitHandler(display_, MarkConnectionLost, &lost_);
    int errorBase = 0, major = 0, minor = 0;
    if (!XScreenSaverQueryExtension(display_, &eventBase_, &errorBase) ||
        !XScreenSaverQueryVersion(display_, &major, &minor)) {
      why = "the X server has no screen-saver extension (MIT-SCREEN-SAVER) to say when the "
            "session is idle";
      return false;
    }
    // Suspending the server's saver came with version 1.1.
    canSuspend_ = major > 1 || (major == 1 && minor >= 1);
    notifier_ = std::make_unique<QSocketNotifier>(ConnectionNumber(display_), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [this] { Read(); });
    return true;
  }

  std::string Name() const override { return "MIT-SCREEN-SAVER"; }

  void Arm(int64_t waitMs) override {
    if (lost_) return;
    if (!armed_) {
      // The user's own settings, put back when the watcher stops waiting.
      XGetScreenSaver(display_, &saved_.timeout, &saved_.interval, &saved_.preferBlanking,
                      &saved_.allowExposures);
    }
    // What the server said of the wait before (a saver that turned on just now) is not this
    // wait's: dropped, up to this round trip.
    XSync(display_, False);
    XEvent stale;
    while (!lost_ && XCheckTypedEvent(display_, eventBase_ + ScreenSaverNotify, &stale)) {
    }
    armed_ = true;
    idle_ = false;
    XSetScreenSaver(display_, TimeoutSeconds(waitMs), 0, saved_.preferBlanking,
                    saved_.allowExposures);
    for (int screen = 0; screen < ScreenCount(display_); ++screen) {
      XScreenSaverSelectInput(display_, RootWindow(display_, screen), ScreenSaverNotifyMask);
    }
    // The wait counts from now (setting the timeout does that too on the servers seen so far).
    XForceScreenSaver(display_, ScreenSaverReset);
    Flush();
  }

  void Disarm() override {
    if (lost_ || !armed_) return;
    StopListening();
    PutTimeoutBack();
    Flush();
  }

  void SetInhibited(bool held) override {
    inhibited_ = held;
    UpdateSuspension();
  }

  void SetSaverShowing(bool showing) override {
    showing_ = showing;
    UpdateSuspension();
  }

 private:
  struct ServerSaver {
    int timeout = 0;
    int interval = 0;
    int preferBlanking = DefaultBlanking;
    int allowExposures = DefaultExposures;
  };

  // The server's own saver stays away while the watcher's saver shows and while someone the
  // watcher knows of holds the screen awake.
  void UpdateSuspension() {
    if (lost_) return;
    Suspend(showing_ || inhibited_);
    Flush();
  }

  // The server counts each client's suspensions: this one holds at most one.
  void Suspend(bool on) {
    if (!canSuspend_ || on == suspended_) return;
    suspended_ = on;
    XScreenSaverSuspend(display_, on ? True : False);
  }

  void StopListening() {
    if (!armed_) return;
    for (int screen = 0; screen < ScreenCount(display_); ++screen) {
      XScreenSaverSelectInput(display_, RootWindow(display_, screen), 0);
    }
  }

  void PutTimeoutBack() {
    if (!armed_) return;
    armed_ = false;
    XSetScreenSaver(display_, saved_.timeout, saved_.interval, saved_.preferBlanking,
                    saved_.allowExposures);
  }

  void Read() {
    while (!lost_ && XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      if (lost_ || event.type != eventBase_ + ScreenSaverNotify) continue;
      const auto& notify = reinterpret_cast<const XScreenSaverNotifyEvent&>(event);
      if (!armed_) continue;
      if (notify.state == ScreenSaverOn) {
        idle_ = true;
        if (onIdle) onIdle();
        // The watcher's saver takes the screen: the server's blanking goes at once.
        if (showing_ && !lost_) XForceScreenSaver(display_, ScreenSaverReset);
      } else if (notify.state == ScreenSaverOff && idle_ && !showing_) {
        // Input ended the server's saver (the watcher's own saver sees the input itself: the
        // server's went when it started).
        idle_ = false;
        if (onActive) onActive();
      }
    }
    Flush();
  }

  // Sends what is queued. Events that a round trip (XGetScreenSaver) read into Xlib's queue
  // leave nothing on the socket for the notifier: they are read from the event loop next.
  void Flush() {
    if (!lost_) XFlush(display_);
    if (lost_) return Lose();
    if (XQLength(display_) > 0) {
      QMetaObject::invokeMethod(notifier_.get(), [this] { Read(); }, Qt::QueuedConnection);
    }
  }

  void Lose() {
    if (reported_) return;
    reported_ = true;
    notifier_->setEnabled(false);
    if (onLost) onLost("the X server went away");
  }

  Display* display_ = nullptr;
  int eventBase_ = 0;
  bool canSuspend_ = false;
  bool lost_ = false;      // set by Xlib when the connection breaks
  bool reported_ = false;  // onLost has been called
  bool armed_ = false;
  bool idle_ = false;  // onIdle was called, onActive not yet
  bool inhibited_ = false;
  bool showing_ = false;
  bool suspended_ = false;
  ServerSaver saved_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace

std::unique_ptr<IdleSource> OpenX11IdleSource(std::string& why) {
  auto source = std::make_unique<X11IdleSource>();
  if (!source->Open(why)) return nullptr;
  return source;
}

}  // namespace vortisma
