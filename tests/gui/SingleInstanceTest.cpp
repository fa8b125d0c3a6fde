/*
 * Tests the lock that tells a starting copy whether another one already runs on the same display.
 * The tests point XDG_RUNTIME_DIR or TMPDIR at a temporary folder, then look at the lock names,
 * answers and folders that SingleInstance produces there. The environment belongs to the whole
 * process, so each test that changes it writes the saved value back at its end.
 */
#include "platform/widgets/SingleInstance.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "support/TempDir.h"

namespace vortisma {
namespace {

TEST(SingleInstance, OneLockPerDisplayNotPerScreen) {
  struct Case { const char* display; const char* key; };
  // Only a dot after the colon starts a screen number, which is dropped: "host:10.0" gives
  // "host_10", while "host.example:1" keeps its dot. Colons and slashes become underscores, so the
  // key stays a single file name.
  const Case cases[] = {
      {":0", "_0"},           {":0.0", "_0"},         {":0.1", "_0"},
      {":1", "_1"},           {"unix:0", "_0"},       {"host:10.0", "host_10"},
      {"host.example:1", "host.example_1"},           {"", "none"},
      {"../../x:0", ".._.._x_0"},  // never a path
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SingleInstance::DisplayKey(QString::fromUtf8(c.display)).toStdString(), c.key) << c.display;
  }
}

TEST(SingleInstance, TwoDisplaysDoNotShareTheLockButOneDisplayDoes) {
  testing::TempDir dir;
  const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
  chmod(dir.Path().c_str(), 0700);
  qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(dir.Path().string()));
  {
    // This instance lives to the end of the block, so its lock is still held when the other two
    // ask. The display ":5.1" is another screen of ":5" and meets that lock.
    SingleInstance first(QStringLiteral("vortisma-test"), QStringLiteral(":5"));
    ASSERT_FALSE(first.AnotherIsRunning());
    SingleInstance sameScreen(QStringLiteral("vortisma-test"), QStringLiteral(":5.1"));
    EXPECT_TRUE(sameScreen.AnotherIsRunning());
    SingleInstance other(QStringLiteral("vortisma-test"), QStringLiteral(":6"));
    EXPECT_FALSE(other.AnotherIsRunning());
  }
  qputenv("XDG_RUNTIME_DIR", saved);
}

TEST(SingleInstance, ALockFileLeftEmptyByAKilledStartDoesNotHoldOffLaterStarts) {
  namespace fs = std::filesystem;
  testing::TempDir dir;
  chmod(dir.Path().c_str(), 0700);
  const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
  qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(dir.Path().string()));
  const QString name = QStringLiteral("vortisma-test"), display = QStringLiteral(":7");
  // The instance name, a dash and the display key "_7" make up the file name. With a wrong name
  // here the instance would never meet the planted file, and the first two cases would pass for
  // nothing.
  const std::string lock = dir.File("vortisma-test-_7.lock");
  struct Case { const char* what; std::string text; int ageSeconds; bool running; };
  const Case cases[] = {
      {"an empty file of a start killed a while ago", "", 5, false},
      {"the id of a process that is gone", "999999999\nvortisma\n", 5, false},
      {"an empty file just created by a start in progress", "", 0, true},
  };
  for (const auto& c : cases) {
    testing::WriteTextFile(lock, c.text);
    // The age tells the two empty files apart: five seconds old counts as abandoned, brand new as
    // a start still in progress.
    fs::last_write_time(lock, fs::file_time_type::clock::now() - std::chrono::seconds(c.ageSeconds));
    {
      SingleInstance instance(name, display);
      EXPECT_EQ(instance.AnotherIsRunning(), c.running) << c.what;
    }
    std::error_code ignored;
    fs::remove(lock, ignored);
  }
  qputenv("XDG_RUNTIME_DIR", saved);
}

TEST(SingleInstance, WithoutAUsableRuntimeDirectoryAPrivateFolderIsMade) {
  testing::TempDir tmp;
  const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR"), savedTmp = qgetenv("TMPDIR");
  qputenv("TMPDIR", QByteArray::fromStdString(tmp.Path().string()));
  const std::string expected = tmp.Path().string() + "/vortisma-" + std::to_string(getuid());
  for (const char* runtime : {"", "relative/dir", "/no/such/runtime/dir"}) {
    qputenv("XDG_RUNTIME_DIR", runtime);
    // The first pass has to make the folder, the later two have to accept the one already there.
    EXPECT_EQ(SingleInstance::PrivateDirectory().toStdString(), expected) << runtime;
    struct stat st {};
    ASSERT_EQ(stat(expected.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
  }
  // A folder of that name that others can enter is not trusted.
  chmod(expected.c_str(), 0755);
  qputenv("XDG_RUNTIME_DIR", "");
  // An empty path is the refusal; no other folder is offered instead.
  EXPECT_TRUE(SingleInstance::PrivateDirectory().isEmpty());
  qputenv("XDG_RUNTIME_DIR", savedRuntime);
  qputenv("TMPDIR", savedTmp);
}

}  // namespace
}  // namespace vortisma
