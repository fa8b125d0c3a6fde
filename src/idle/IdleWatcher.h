// The idle watcher's rules: the saver starts when the session has been idle for the user's
// wait, nobody holds the screen awake and it is not already showing; a wait starts again
// when the settings change, when the last inhibitor lets go and when the saver ends.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "idle/IdleSource.h"
#include "settings/IdleSettings.h"

namespace vortisma {

class IdleWatcher {
 public:
  // `say` gets each line for the user, without the program's name.
  IdleWatcher(IdleSource& source, SaverStarter& saver, std::vector<IdleInhibitors*> inhibitors,
              std::function<void(const std::string&)> say);
  IdleWatcher(const IdleWatcher&) = delete;
  IdleWatcher& operator=(const IdleWatcher&) = delete;

  // The settings as stored now (at the start, and each time the file changes). A change of
  // the switch or the wait starts a new wait; the same settings again change nothing.
  void Apply(const IdleSettings& settings);

  // The user is active by another's word (a program's SimulateUserActivity): the wait starts
  // again from now.
  void RestartWait();

  bool Waiting() const { return armed_; }
  bool Inhibited() const;
  // The saver starts were refused by inhibitors since the start (for the tests' eyes).
  int RefusedStarts() const { return refused_; }

 private:
  void OnIdle();
  void OnInhibitorsChanged();
  void OnSaverEnded(const SaverStarter::Ending& ending);

  IdleSource& source_;
  SaverStarter& saver_;
  std::vector<IdleInhibitors*> inhibitors_;
  std::function<void(const std::string&)> say_;
  bool applied_ = false;
  bool on_ = false;
  int64_t waitMs_ = 0;
  bool armed_ = false;
  bool held_ = false;
  int refused_ = 0;
};

}  // namespace vortisma
