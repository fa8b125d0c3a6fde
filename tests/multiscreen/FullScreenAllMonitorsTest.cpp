// The full-screen animation window covers every monitor, run on an offscreen display of two
// monitors of different sizes (left 800x600 at 0,0; right 640x480 at 800,120).
#include <QCoreApplication>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include "platform/qt/AllMonitors.h"
#include "support/BriefScreenRun.h"

namespace vortisma {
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

TEST(AllMonitors, TheFullScreenAnimationDrawsOverBothMonitors) {
  testing::BriefScreenRun run;
  run.Run();
  EXPECT_EQ(run.ctx.view.ScreenWidth, 1440);
  EXPECT_EQ(run.ctx.view.ScreenHeight, 600);
}

}  // namespace
}  // namespace vortisma
