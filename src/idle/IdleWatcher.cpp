/*
 * Joins one idle source, one saver and a list of inhibitors by installing itself as their
 * callbacks. Settings arm or disarm the source; its idle report starts the saver unless one is
 * running or an inhibitor is held. The end of the saver and the release of the last inhibitor arm
 * the source again, but only while armed_ is set, so a switched-off watcher stays off. The source,
 * saver and inhibitors are not owned and must outlive their use here.
 */
#include "idle/IdleWatcher.h"

#include <csignal>
#include <cstring>

namespace vortisma {

IdleWatcher::IdleWatcher(IdleSource& source, SaverStarter& saver,
                         std::vector<IdleInhibitors*> inhibitors,
                         std::function<void(const std::string&)> say)
    : source_(source), saver_(saver), inhibitors_(std::move(inhibitors)), say_(std::move(say)) {
  source_.onIdle = [this] { OnIdle(); };
  saver_.onEnded = [this](const SaverStarter::Ending& e) { OnSaverEnded(e); };
  for (IdleInhibitors* i : inhibitors_) i->onChanged = [this] { OnInhibitorsChanged(); };
  // Inhibitors may already be held at the start, so the source is told the first state without
  // waiting for a change.
  held_ = Inhibited();
  source_.SetInhibited(held_);
}

bool IdleWatcher::Inhibited() const {
  for (const IdleInhibitors* i : inhibitors_) {
    if (i->Held()) return true;
  }
  return false;
}

void IdleWatcher::Apply(const IdleSettings& settings) {
  const bool on = settings.startWhenIdle;
  const int64_t waitMs = IdleWaitMs(settings);
  // applied_ lets the first call through even when the switch is off, which on_ already says.
  // While off, a wait changed from 5 to 10 minutes is ignored here; switching on later differs in
  // on_ and so takes up the 10 minutes.
  if (applied_ && on == on_ && (!on || waitMs == waitMs_)) return;
  applied_ = true;
  on_ = on;
  waitMs_ = waitMs;
  if (!on) {
    if (armed_) source_.Disarm();
    armed_ = false;
    say_("starting the screen saver when the session is idle is off (Properties dialog, "
         "Edit, Start When Idle)");
    return;
  }
  source_.Arm(waitMs_);
  armed_ = true;
  say_("the screen saver starts after " + WaitText(waitMs_) + " of idle time (" +
       source_.Name() + ")");
}

void IdleWatcher::RestartWait() {
  if (armed_) source_.Arm(waitMs_);
}

void IdleWatcher::OnIdle() {
  if (!armed_ || saver_.Running()) return;
  if (Inhibited()) {
    // Nothing is retried here: the release of the last inhibitor arms a new wait.
    ++refused_;
    return;
  }
  std::string why;
  if (saver_.Start(why)) {
    source_.SetSaverShowing(true);
  } else {
    say_("cannot start the screen saver: " + why);
  }
}

void IdleWatcher::OnInhibitorsChanged() {
  const bool held = Inhibited();
  // Only the first hold and the last release pass: a second inhibitor joining a held one changes
  // nothing and leaves the wait alone.
  if (held == held_) return;
  held_ = held;
  source_.SetInhibited(held);
  // The last one let go: the session is idle from now on, not from before it held on.
  if (!held && armed_) source_.Arm(waitMs_);
}

void IdleWatcher::OnSaverEnded(const SaverStarter::Ending& ending) {
  source_.SetSaverShowing(false);
  if (ending.crashed) {
    // Signal 11 gives "signal 11 (Segmentation fault)"; a status of 0 or a number without a
    // description gives "a crash".
    const char* name = ending.status > 0 ? sigdescr_np(ending.status) : nullptr;
    say_(std::string("the screen saver ended with ") +
         (name ? std::string("signal ") + std::to_string(ending.status) + " (" + name + ")"
               : std::string("a crash")) +
         "; it starts again at the next idle time");
  } else if (ending.status != 0) {
    say_("the screen saver ended with status " + std::to_string(ending.status) +
         "; it starts again at the next idle time");
  }
  // A new wait from now: a saver that ended with nobody at the keys comes back after the wait.
  if (armed_) source_.Arm(waitMs_);
}

}  // namespace vortisma
