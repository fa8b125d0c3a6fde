// The per-user lock of the single instance, after a copy was killed while it started.
#include "platform/qt/SingleInstance.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <QDir>
#include <QStandardPaths>

#include <unistd.h>

#include "support/TempDir.h"

namespace vortisma {
namespace {

namespace fs = std::filesystem;

std::string LockFileOf(const std::string& name) {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty()) dir = QDir::tempPath();
  return (dir + QStringLiteral("/%1-%2.lock").arg(QString::fromStdString(name)).arg(getuid())).toStdString();
}

TEST(SingleInstance, ALockFileLeftEmptyByAKilledStartDoesNotHoldOffLaterStarts) {
  const std::string name = "vortisma-test-" + std::to_string(getpid());
  const std::string lock = LockFileOf(name);
  struct Case { const char* what; std::string text; int ageSeconds; bool running; };
  const Case cases[] = {
      {"an empty file of a start killed a while ago", "", 5, false},
      {"the id of a process that is gone", "999999999\nvortisma\n" , 5, false},
      {"an empty file just created by a start in progress", "", 0, true},
  };
  for (const auto& c : cases) {
    testing::WriteTextFile(lock, c.text);
    fs::last_write_time(lock, fs::file_time_type::clock::now() - std::chrono::seconds(c.ageSeconds));
    {
      SingleInstance instance(QString::fromStdString(name));
      EXPECT_EQ(instance.AnotherIsRunning(), c.running) << c.what;
    }
    std::error_code ignored;
    fs::remove(lock, ignored);
  }
  // A copy that runs holds later ones off.
  SingleInstance first(QString::fromStdString(name));
  ASSERT_FALSE(first.AnotherIsRunning());
  SingleInstance second(QString::fromStdString(name));
  EXPECT_TRUE(second.AnotherIsRunning());
}

}  // namespace
}  // namespace vortisma
