/*
 * Checks how the lock file's path is built and how `Take` behaves on a free, a held and a linked
 * path, using real files in a temporary folder.
 */
#include "idle/SessionLock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/TempDir.h"

namespace vortisma {
namespace {

TEST(SessionLock, IsNamedAfterTheUserAndTheSessionsDisplayKeptToPlainCharacters) {
  const std::string uid = std::to_string(getuid());
  EXPECT_EQ(SessionLock::PathFor("/run/user/7", "wayland-1"),
            "/run/user/7/vortisma-idle-" + uid + "-wayland-1.lock");
  // The colon becomes an underscore while dots stay: ":0.0" gives "_0.0".
  EXPECT_EQ(SessionLock::PathFor("/run/user/7", ":0.0"),
            "/run/user/7/vortisma-idle-" + uid + "-_0.0.lock");
  // Dots survive here too, but with each slash replaced, ".." cannot lead out of the folder.
  EXPECT_EQ(SessionLock::PathFor("/run/user/7", "/tmp/../x/wayland-0"),
            "/run/user/7/vortisma-idle-" + uid + "-_tmp_.._x_wayland-0.lock");
  EXPECT_EQ(SessionLock::PathFor("", "wayland-0"), "/tmp/vortisma-idle-" + uid + "-wayland-0.lock");
}

TEST(SessionLock, OneHolderAtATimeAndTheNextOnceItLetsGo) {
  testing::TempDir dir;
  const std::string path = dir.Path().string() + "/idle.lock";
  std::string why;
  auto first = std::make_unique<SessionLock>();
  ASSERT_EQ(first->Take(path, why), SessionLock::Result::Taken) << why;
  // Both holders live in one process, so the lock must belong to the object: classic `fcntl`
  // record locks, owned per process, would let the second in.
  SessionLock second;
  EXPECT_EQ(second.Take(path, why), SessionLock::Result::HeldByAnother);
  first.reset();
  EXPECT_EQ(second.Take(path, why), SessionLock::Result::Taken) << why;
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(SessionLock, NeverFollowsALink) {
  testing::TempDir dir;
  const std::string target = dir.Path().string() + "/elsewhere";
  const std::string path = dir.Path().string() + "/idle.lock";
  // The target does not exist, so an open that followed the link could create it; the last check
  // rules that out.
  ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
  SessionLock lock;
  std::string why;
  EXPECT_EQ(lock.Take(path, why), SessionLock::Result::Failed);
  EXPECT_NE(why.find(path), std::string::npos) << why;
  EXPECT_FALSE(std::filesystem::exists(target));
}

}  // namespace
}  // namespace vortisma
