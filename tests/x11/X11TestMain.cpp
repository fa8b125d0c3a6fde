// Entry point of the tests that look at real windows: a private Xvfb, the Qt application on
// it (the xcb platform), and a private, empty settings home. The screen is large enough for
// the tests' windows at a scale factor of 2 (QT_SCALE_FACTOR, given by the test's caller).
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "x11/XvfbServer.h"

int main(int argc, char** argv) {
  // Without it the tests cannot run: 77 tells CTest they were skipped.
  if (std::system("command -v Xvfb >/dev/null") != 0) {
    std::printf("skipped: Xvfb is not installed\n");
    return 77;
  }
  vortisma::testing::XvfbServer server("2048x1536x24");
  if (server.Display().empty()) {
    std::fprintf(stderr, "Xvfb did not start\n");
    return 1;
  }
  setenv("DISPLAY", server.Display().c_str(), 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  std::string configHome = (std::filesystem::temp_directory_path() / "vortisma-x11-XXXXXX").string();
  if (mkdtemp(configHome.data()) == nullptr) return 2;
  setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
  int result = 0;
  {
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    result = RUN_ALL_TESTS();
    // A test that could not run here (a tool missing) counts as skipped, not passed.
    if (result == 0 && testing::UnitTest::GetInstance()->skipped_test_count() > 0) result = 77;
  }
  std::error_code ignored;
  std::filesystem::remove_all(configHome, ignored);
  return result;
}
