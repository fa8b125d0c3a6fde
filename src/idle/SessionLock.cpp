/*
 * Keeps a second watcher out of the same session with flock on a file. The lock is what counts,
 * not the file, which stays behind; the kernel drops the lock when the descriptor closes, also
 * when the process dies.
 */
#include "idle/SessionLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace vortisma {

std::string SessionLock::SessionName() {
  for (const char* name : {"WAYLAND_DISPLAY", "DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return "none";
}

std::string SessionLock::PathFor(const std::string& runtimeDir, const std::string& session) {
  std::string name;
  for (const char c : session) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '.';
    // A display ":0" becomes "_0", and a '/' in a Wayland socket path cannot lead into another
    // folder.
    name += plain ? c : '_';
  }
  const std::string dir = runtimeDir.empty() ? "/tmp" : runtimeDir;
  return dir + "/vortisma-idle-" + std::to_string(getuid()) + "-" + name + ".lock";
}

SessionLock::~SessionLock() {
  if (fd_ >= 0) close(fd_);
}

SessionLock::Result SessionLock::Take(const std::string& path, std::string& why) {
  // Never through a link (the folder may be /tmp), and only the user's own file.
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    why = path + ": " + std::strerror(errno);
    return Result::Failed;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // close may overwrite errno, so it is kept first.
    const int error = errno;
    close(fd);
    if (error == EWOULDBLOCK) return Result::HeldByAnother;
    why = path + ": " + std::strerror(error);
    return Result::Failed;
  }
  // Held open until the destructor: closing it gives up the lock.
  fd_ = fd;
  return Result::Taken;
}

}  // namespace vortisma
