// Entry point of the tests that look at real windows: a private Xvfb, the Qt application on
// it (the xcb platform), and a private, empty settings home.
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
  vortisma::testing::XvfbServer server;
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
  }
  std::error_code ignored;
  std::filesystem::remove_all(configHome, ignored);
  return result;
}
