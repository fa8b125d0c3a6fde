// Entry point of the tests that look at real Wayland surfaces: a private headless sway with
// two outputs, the Qt application on it (the wayland platform), a private settings home.
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "waylandpixels/SwayServer.h"

vortisma::testing::SwayServer* g_sway = nullptr;

int main(int argc, char** argv) {
  // Without them the tests cannot run: 77 tells CTest they were skipped.
  if (std::system("command -v sway >/dev/null && command -v grim >/dev/null") != 0) {
    std::printf("skipped: sway or grim is not installed\n");
    return 77;
  }
  vortisma::testing::SwayServer sway;
  if (sway.Socket().empty()) {
    std::fprintf(stderr, "sway did not start\n");
    return 1;
  }
  g_sway = &sway;
  setenv("WAYLAND_DISPLAY", sway.Socket().c_str(), 1);
  unsetenv("DISPLAY");
  setenv("QT_QPA_PLATFORM", "wayland", 1);
  const std::string configHome = sway.Dir() + "/config";
  std::filesystem::create_directories(configHome);
  setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
  int result = 0;
  {
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    result = RUN_ALL_TESTS();
  }
  return result;
}
