// The idle watcher's tests run with an application object, as the watcher does: its bus
// connections deliver their calls and signals through this thread's events.
#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
