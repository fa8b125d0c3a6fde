// Entry point of the idle watcher's X11 tests: Qt's core event loop (the sources read their
// connections through it) and a private, empty settings home; each test starts its own Xvfb.
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  // Without it the tests cannot run: 77 tells CTest they were skipped.
  if (std::system("command -v Xvfb >/dev/null") != 0) {
    std::printf("skipped: Xvfb is not installed\n");
    return 77;
  }
  QCoreApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
