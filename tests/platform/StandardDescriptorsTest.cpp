#include "platform/StandardDescriptors.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace vortisma {
namespace {

bool IsDevNull(int fd) {
  struct stat a {}, b {};
  return fstat(fd, &a) == 0 && stat("/dev/null", &b) == 0 && a.st_rdev == b.st_rdev &&
         S_ISCHR(a.st_mode);
}

// In a child: closes the descriptors of `closed` (bit n for descriptor n), leaves the others
// on a pipe, runs the repair and reports in its exit status, bit n set when descriptor n is
// wrong afterwards: a closed one not on /dev/null (or not open for the right direction), an
// open one no longer the pipe. Bit 3: the next descriptor opened is not above 2.
int RunWithClosed(unsigned closed) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    for (int fd = 0; fd <= 2; ++fd) {
      if ((closed >> fd & 1) != 0) {
        close(fd);
      } else {
        dup2(fd == 0 ? pipeFds[0] : pipeFds[1], fd);
      }
    }
    if (pipeFds[0] > 2) close(pipeFds[0]);
    if (pipeFds[1] > 2) close(pipeFds[1]);
    struct stat pipeStat {};
    const bool ok = OpenClosedStandardDescriptors();
    int bad = ok ? 0 : 16;
    for (int fd = 0; fd <= 2; ++fd) {
      const int flags = fcntl(fd, F_GETFL);
      if ((closed >> fd & 1) != 0) {
        const int want = fd == 0 ? O_RDONLY : O_WRONLY;
        if (!IsDevNull(fd) || flags == -1 || (flags & O_ACCMODE) != want) bad |= 1 << fd;
      } else if (fstat(fd, &pipeStat) != 0 || !S_ISFIFO(pipeStat.st_mode)) {
        bad |= 1 << fd;
      }
    }
    const int next = open("/dev/null", O_RDONLY);
    if (next <= 2) bad |= 8;
    _exit(bad);
  }
  close(pipeFds[0]);
  close(pipeFds[1]);
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(StandardDescriptorsTest, ClosedOnesGoToDevNullAndOpenOnesStay) {
  // Every combination: xautolock closes 1 and 2, some launchers close all three.
  for (unsigned closed = 0; closed < 8; ++closed) {
    EXPECT_EQ(RunWithClosed(closed), 0) << "closed set " << closed;
  }
}

}  // namespace
}  // namespace vortisma
