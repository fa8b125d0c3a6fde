// What the idle watcher learns from the session bus: which screen saver owns the session, by
// the names owned on a bus of the test's own, and the bus going away.
#include <gtest/gtest.h>

#include <QStringList>
#include <ostream>

#include "idle/PrivateBus.h"
#include "idle/SessionBus.h"

namespace vortisma {
namespace {

using testing::PrivateBus;

struct HostCase {
  QStringList owned;  // by another program on the bus
  std::string host;
};

void PrintTo(const HostCase& c, std::ostream* out) {
  *out << "{" << c.owned.join(", ").toStdString() << "} -> \"" << c.host << "\"";
}

class BusScreenSaverHostTest : public ::testing::TestWithParam<HostCase> {};

TEST_P(BusScreenSaverHostTest, NamesTheHostWhoseNameIsOwned) {
  PrivateBus bus;
  if (bus.Address().isEmpty()) GTEST_SKIP() << bus.Why().toStdString();
  QDBusConnection watcherSide = bus.Connect();
  QDBusConnection hostSide = bus.Connect();
  for (const QString& name : GetParam().owned) ASSERT_TRUE(hostSide.registerService(name)) << name.toStdString();
  EXPECT_EQ(BusScreenSaverHost(watcherSide), GetParam().host);
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, BusScreenSaverHostTest,
    ::testing::Values(HostCase{{}, ""}, HostCase{{"org.freedesktop.ScreenSaver"}, ""},
                      HostCase{{"org.mate.ScreenSaver"}, "mate-screensaver"},
                      HostCase{{"org.xfce.ScreenSaver"}, "xfce4-screensaver"},
                      HostCase{{"org.cinnamon.ScreenSaver"}, "cinnamon-screensaver"},
                      HostCase{{"org.gnome.ScreenSaver"}, "gnome-screensaver"},
                      // gnome-shell: GNOME, whose idle monitor the watcher uses itself
                      HostCase{{"org.gnome.ScreenSaver", "org.gnome.Mutter.IdleMonitor"}, ""}));

// The daemon killed: the watch calls once, and not before.
TEST(WatchBusLossTest, CalledOnceWhenTheBusDies) {
  PrivateBus bus;
  if (bus.Address().isEmpty()) GTEST_SKIP() << bus.Why().toStdString();
  QDBusConnection watcherSide = bus.Connect();
  int lost = 0;
  WatchBusLoss(watcherSide, [&] { ++lost; });
  testing::RunEvents(200);
  EXPECT_EQ(lost, 0);
  bus.Kill();
  EXPECT_TRUE(testing::Eventually([&] { return lost > 0; })) << "the bus's end went unheard";
  testing::RunEvents(200);
  EXPECT_EQ(lost, 1);
}

}  // namespace
}  // namespace vortisma
