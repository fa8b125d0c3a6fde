// Where the idle watcher learns that the session is idle: the compositor's idle notifications,
// GNOME's idle monitor or the X server's screen saver. Each is told the wait and calls back;
// none polls.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace vortisma {

class IdleSource {
 public:
  virtual ~IdleSource() = default;

  // The session has been idle for the wait: once each time the wait is reached.
  std::function<void()> onIdle;
  // The first input after onIdle.
  std::function<void()> onActive;
  // The source cannot go on (its compositor, bus or server went away): the line that says
  // why, without the program's name. The watcher ends then.
  std::function<void(const std::string&)> onLost;

  // What the source is, for the watcher's lines ("ext_idle_notifier_v1").
  virtual std::string Name() const = 0;
  // Waits for waitMs of idle time counted from now (or from the last input, if later),
  // in place of any wait before.
  virtual void Arm(int64_t waitMs) = 0;
  // No more waiting, until the next Arm.
  virtual void Disarm() = 0;
  // Inhibitors known to the watcher alone (its session-bus service, GNOME's session) are
  // held or all let go. A source whose system acts at idle by itself (the X server's own
  // screen saver) keeps that away meanwhile; the others have nothing to do.
  virtual void SetInhibited(bool /*held*/) {}
  // The saver the watcher started is showing or has ended.
  virtual void SetSaverShowing(bool /*showing*/) {}
};

// Someone who can hold the screen awake, as the watcher sees them: held or not, and a call
// when that changes.
class IdleInhibitors {
 public:
  virtual ~IdleInhibitors() = default;
  std::function<void()> onChanged;
  virtual bool Held() const = 0;
};

// Starts the screen saver and says when it ended.
class SaverStarter {
 public:
  virtual ~SaverStarter() = default;
  // How the saver ended: its exit status, or the signal that ended it.
  struct Ending {
    bool crashed = false;  // ended by a signal, or could not be started
    int status = 0;        // exit status, or the signal's number when crashed
  };
  std::function<void(const Ending&)> onEnded;
  // False (with the reason in `why`) when it could not be started.
  virtual bool Start(std::string& why) = 0;
  virtual bool Running() const = 0;
  // Ends a running saver (the watcher is ending).
  virtual void Stop() = 0;
};

}  // namespace vortisma
