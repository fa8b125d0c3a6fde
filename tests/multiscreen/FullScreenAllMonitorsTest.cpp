// The full-screen animation window covers every monitor, run on an offscreen display of two
// monitors of different sizes (left 800x600 at 0,0; right 640x480 at 800,120); which
// monitors a window over several holds, each its own area.
#include <QCoreApplication>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/widgets/AllMonitors.h"
#include "support/BriefScreenRun.h"
#include "support/EngineWorld.h"

#include <vector>

namespace vortisma {

void PrintTo(const OutputArea& a, std::ostream* os) {
  *os << a.name << " " << a.rect.w << "x" << a.rect.h << "+" << a.rect.x << "+" << a.rect.y
      << " scale " << a.scale << (a.primary ? " primary" : "");
}

namespace {

TEST(AllMonitors, TheDesktopIsTheUnionOfTheMonitors) {
  ASSERT_EQ(QGuiApplication::screens().size(), 2) << "the test display has two monitors";
  EXPECT_EQ(AllMonitorsGeometry(), QRect(0, 0, 1440, 600));
}

TEST(AllMonitors, EdgeMonitorsOfALayout) {
  struct Case {
    QList<QRect> monitors;
    int top, bottom, left, right;
  };
  const Case cases[] = {
      {{QRect(0, 0, 800, 600)}, 0, 0, 0, 0},
      {{QRect(0, 0, 800, 600), QRect(800, 120, 640, 480)}, 0, 0, 0, 1},
      {{QRect(1920, 0, 1920, 1080), QRect(0, 0, 1920, 1080)}, 0, 0, 1, 0},
      // One above the other, the upper one second.
      {{QRect(0, 1080, 1920, 1080), QRect(0, 0, 1920, 1080)}, 1, 0, 0, 0},
      // Three in an L: the tall one on the left reaches lowest.
      {{QRect(0, 0, 1080, 1920), QRect(1080, 0, 1920, 1080), QRect(3000, 0, 1920, 1080)}, 0, 0, 0, 2},
  };
  for (const Case& c : cases) {
    const EdgeMonitors e = FindEdgeMonitors(c.monitors);
    EXPECT_EQ(e.top, c.top);
    EXPECT_EQ(e.bottom, c.bottom);
    EXPECT_EQ(e.left, c.left);
    EXPECT_EQ(e.right, c.right);
  }
}

// Which monitors a window holds, by their device rectangles alone.
TEST(AllMonitors, TheMonitorsWhollyInsideAWindowAreItsAreas) {
  struct Case {
    const char* what;
    QRect window;
    std::vector<DeviceMonitor> monitors;
    OutputAreas want;
  };
  const DeviceMonitor a{QRect(0, 0, 1920, 1080), 2.0, true, "A"};
  const DeviceMonitor b{QRect(1920, 0, 1920, 1080), 1.0, false, "B"};
  const DeviceMonitor bPrimary{QRect(1920, 0, 1920, 1080), 1.0, true, "B"};
  const DeviceMonitor aSecond{QRect(0, 0, 1920, 1080), 2.0, false, "A"};
  const DeviceMonitor mirror{QRect(0, 0, 1920, 1080), 1.0, false, "M"};
  const DeviceMonitor tall{QRect(0, 1080, 1080, 1920), 1.0, false, "T"};
  const Case cases[] = {
      {"side by side", QRect(0, 0, 3840, 1080), {a, b},
       {{{0, 0, 1920, 1080}, 2.0, true, "A"}, {{1920, 0, 1920, 1080}, 1.0, false, "B"}}},
      {"the primary second", QRect(0, 0, 3840, 1080), {aSecond, bPrimary},
       {{{0, 0, 1920, 1080}, 2.0, false, "A"}, {{1920, 0, 1920, 1080}, 1.0, true, "B"}}},
      {"no primary inside: the first", QRect(0, 0, 3840, 1080), {aSecond, b},
       {{{0, 0, 1920, 1080}, 2.0, true, "A"}, {{1920, 0, 1920, 1080}, 1.0, false, "B"}}},
      {"relative to the window", QRect(-10, -20, 3860, 3020), {a, tall},
       {{{10, 20, 1920, 1080}, 2.0, true, "A"}, {{10, 1100, 1080, 1920}, 1.0, false, "T"}}},
      {"one monitor", QRect(0, 0, 1920, 1080), {a, b}, {}},
      {"across the seam", QRect(1000, 100, 1920, 800), {a, b}, {}},
      {"part of the second", QRect(0, 0, 3000, 1080), {a, b}, {}},
      {"a mirror", QRect(0, 0, 1920, 1080), {a, mirror}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(MonitorsInside(c.window, c.monitors), c.want) << c.what;
}

TEST(AllMonitors, TheFullScreenAnimationDrawsOverBothMonitors) {
  testing::BriefScreenRun run;
  run.Run();
  EXPECT_EQ(run.screen.DrawWidth(), 1440);
  EXPECT_EQ(run.screen.DrawHeight(), 600);
}

// Qt's event passes, time passing on a fake clock as long as a wait asks for, and a stop
// after a number of passes.
class PassingTimePump final : public EventPump {
 public:
  PassingTimePump(testing::FakeClock& clock, RunFlags*& flags, int passes)
      : clock_(clock), flags_(flags), limit_(passes) {}
  void ProcessEvents() override {
    QCoreApplication::processEvents();
    if (++passes_ > limit_ && flags_ != nullptr) flags_->StopRequested = true;
  }
  void WaitForEvents(int32_t maxMs) override {
    clock_.now += static_cast<uint32_t>(std::max(0, maxMs));
    ProcessEvents();
  }

 private:
  testing::FakeClock& clock_;
  RunFlags*& flags_;
  int limit_;
  int passes_ = 0;
};

// Where the lit pixels of a rectangle of the frame gather, and how many there are.
struct Centre {
  double x = 0, y = 0;
  long lit = 0;
};
Centre LitCentre(const FrameBuffer& frame, const QRect& r) {
  Centre c;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      if (frame.PixelAt(x, y) == 0) continue;
      c.x += x;
      c.y += y;
      ++c.lit;
    }
  }
  if (c.lit > 0) {
    c.x /= c.lit;
    c.y /= c.lit;
  }
  return c;
}

TEST(AllMonitors, EachMonitorHasAUniverseCentredOnItUnlessOneIsToSpanThemAll) {
  // Where the stars of a monitor gather early on (in the window, which starts at the
  // desktop's corner): round its own middle, or, with one universe across both, round the
  // middle of the desktop, near the left monitor's right edge.
  struct Gathering {
    QRect monitor;
    QPoint round;
  };
  struct Case {
    const char* oneUniverse;
    std::vector<Gathering> monitors;
    long litOutside;  // lit pixels outside those monitors
  };
  const Case cases[] = {
      {"0", {{QRect(0, 0, 800, 600), QPoint(400, 300)}, {QRect(800, 120, 640, 480), QPoint(1120, 360)}}, 0},
      {"1", {{QRect(0, 0, 800, 600), QPoint(720, 300)}}, -1},
  };
  testing::BuildTablesOnce();
  for (const Case& c : cases) {
    testing::FakeClock clock;
    RunFlags* flags = nullptr;
    PassingTimePump pump{clock, flags, 24};  // early in the expansion: round its starting point
    testing::MemorySettingsBackend backend;
    SettingsStore store{backend};
    store.RegWriteValue(kAppKey, "General", "AnimationType", static_cast<int16_t>(1));
    store.RegWriteValue(kAppKey, "Screens", "OneUniverse", c.oneUniverse);
    SaverContext ctx{clock, pump, store};
    AnimationWindow screen{ctx};
    flags = &ctx.flags;
    screen.ShowModal();
    long inside = 0;
    for (const Gathering& g : c.monitors) {
      const Centre centre = LitCentre(screen.Frame(), g.monitor);
      inside += centre.lit;
      ASSERT_GT(centre.lit, 20) << c.oneUniverse;
      EXPECT_NEAR(centre.x, g.round.x(), g.monitor.width() * 0.1) << c.oneUniverse;
      EXPECT_NEAR(centre.y, g.round.y(), g.monitor.height() * 0.1) << c.oneUniverse;
    }
    // Each universe keeps to its monitor: nothing where no monitor is (below the smaller one).
    if (c.litOutside >= 0) {
      EXPECT_EQ(screen.Frame().CountLit() - inside, c.litOutside) << c.oneUniverse;
    }
  }
}

}  // namespace
}  // namespace vortisma
