// Entry point of the Qt test binary: a QApplication on the offscreen platform and a private,
// empty settings home, so that no test reads or changes the user's real settings file.
#include <QApplication>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);

  // Qt fixes the settings location at its first use, so this has to happen before anything
  // touches QSettings. Each test process gets its own folder; it is removed at the end.
  std::string configHome = (std::filesystem::temp_directory_path() / "vortisma-gui-XXXXXX").string();
  if (mkdtemp(configHome.data()) == nullptr) return 2;
  setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);

  int result = 0;
  {
    QApplication app(argc, argv);
    testing::InitGoogleMock(&argc, argv);
    result = RUN_ALL_TESTS();
  }
  std::error_code ignored;
  std::filesystem::remove_all(configHome, ignored);
  return result;
}
