// Running a check as a user without privileges: root may read and write files whatever
// their permissions say, so a test of permissions runs its check in a child process that has
// become the user "nobody" when the tests run as root (as themselves otherwise).
#pragma once
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace vortisma::testing {

inline constexpr int kNobody = 65534;

// The check's result (0..98), or -1 when the child could not run it.
inline int RunUnprivileged(const std::function<int()>& check) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(99);
    ::_exit(check());
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status) == 99 ? -1 : WEXITSTATUS(status);
}

}  // namespace vortisma::testing
