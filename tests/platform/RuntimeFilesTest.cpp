// The files a process keeps while it runs: removed at its end by that process only.
#include "platform/RuntimeFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <sys/wait.h>
#include <unistd.h>

#include "support/TempDir.h"

namespace vortisma {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::WriteTextFile;

TEST(RuntimeFilesTest, OwnedFilesGoDisownedOnesAndOthersStay) {
  TempDir dir;
  const std::string lock = dir.File("a.lock"), socket = dir.File("a.socket"),
                    passedOn = dir.File("b.lock"), other = dir.File("other");
  for (const std::string& f : {lock, socket, passedOn, other}) WriteTextFile(f, "x");
  RuntimeFiles::Own(lock);
  RuntimeFiles::Own(socket);
  RuntimeFiles::Own(passedOn);
  RuntimeFiles::Disown(passedOn);
  RuntimeFiles::RemoveAll();
  EXPECT_FALSE(fs::exists(lock));
  EXPECT_FALSE(fs::exists(socket));
  EXPECT_TRUE(fs::exists(passedOn));
  EXPECT_TRUE(fs::exists(other));

  // Owning nothing any more, a second removal touches nothing, not even a file made again
  // under an old name (by the next copy of the program).
  WriteTextFile(lock, "next copy");
  RuntimeFiles::RemoveAll();
  EXPECT_TRUE(fs::exists(lock));
}

TEST(RuntimeFilesTest, AChildProcessRemovesNothingOfItsParent) {
  TempDir dir;
  const std::string lock = dir.File("parent.lock");
  WriteTextFile(lock, "x");
  RuntimeFiles::Own(lock);
  const pid_t child = fork();
  if (child == 0) {
    RuntimeFiles::RemoveAll();
    _exit(fs::exists(lock) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child removed the parent's file";
  EXPECT_TRUE(fs::exists(lock));
  RuntimeFiles::RemoveAll();
  EXPECT_FALSE(fs::exists(lock));
}

// A process that ends through exit() from wherever (as Qt's platform plugins end it) removes
// what it owns on the way out.
TEST(RuntimeFilesTest, ExitRemovesWhatTheProcessOwns) {
  TempDir dir;
  const std::string lock = dir.File("exiting.lock");
  WriteTextFile(lock, "x");
  const pid_t child = fork();
  if (child == 0) {
    RuntimeFiles::Own(lock);
    std::exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_FALSE(fs::exists(lock));
}

}  // namespace
}  // namespace vortisma
