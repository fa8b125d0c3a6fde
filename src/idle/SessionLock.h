// One idle watcher per session: a lock on a file in the user's runtime folder named after the
// session's display, held for as long as the watcher runs.
#pragma once
#include <string>

namespace vortisma {

class SessionLock {
 public:
  // The display the session is known by: WAYLAND_DISPLAY, else DISPLAY, else "none".
  static std::string SessionName();
  // The lock file of a session: <XDG_RUNTIME_DIR or /tmp>/vortisma-idle-<uid>-<name>.lock,
  // the name kept to letters, digits, '-', '_' and '.'.
  static std::string PathFor(const std::string& runtimeDir, const std::string& session);

  SessionLock() = default;
  SessionLock(const SessionLock&) = delete;
  SessionLock& operator=(const SessionLock&) = delete;
  ~SessionLock();

  enum class Result { Taken, HeldByAnother, Failed };
  // `why` says what went wrong when Failed.
  Result Take(const std::string& path, std::string& why);

 private:
  int fd_ = -1;
};

}  // namespace vortisma
