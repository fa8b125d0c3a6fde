#include "screen/OutputUniverses.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/EngineWorld.h"
#include "support/FakePlatform.h"
#include "support/MemorySettingsBackend.h"

namespace vortisma {
namespace {

using testing::FakeClock;
using testing::FakeEventPump;
using testing::RecordingTarget;

constexpr int32_t kW = 200, kH = 150, kGap = 40;

struct OutputUniversesFixture : ::testing::Test {
  FakeClock clock;
  FakeEventPump pump{clock};
  testing::MemorySettingsBackend backend;
  SettingsStore store{backend};
  SaverContext ctx{clock, pump, store};
  RecordingTarget window{2 * kW + kGap, kH + 30};
  int parks = 0;
  OutputUniverses universes{ctx, window, window.frame, [this] { ++parks; }};

  void SetUp() override {
    testing::BuildTablesOnce();
    clock.now = 5000;
    store.RegWriteValue(kAppKey, "General", "AnimationType", static_cast<int16_t>(1));
    ctx.rnd.Seed(7);
  }
  // Runs until `passes` event passes have gone by.
  void RunFor(int passes) {
    const int until = pump.passes + passes;
    pump.onPass = [this, until](int pass) {
      if (pass >= until) ctx.flags.StopRequested = true;
    };
    ctx.flags.StopRequested = false;
    universes.Run();
  }
  static OutputArea Area(const char* name, int32_t x, int32_t y, bool primary = false) {
    return OutputArea{{x, y, kW, kH}, 1.0, primary, name};
  }
  long LitIn(const PixelRect& r) const {
    long n = 0;
    for (int32_t y = r.y; y < r.y + r.h; ++y) {
      for (int32_t x = r.x; x < r.x + r.w; ++x) n += window.frame.PixelAt(x, y) != 0;
    }
    return n;
  }
};

TEST_F(OutputUniversesFixture, EachOutputGetsAUniverseOfItsOwnCentredOnItsArea) {
  universes.Arrange({Area("left", 0, 0), Area("right", kW + kGap, 30, true)}, false);
  RunFor(12);  // early in the expansion: the stars still crowd round its point
  ASSERT_EQ(universes.Count(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const PixelRect a = universes.AreaOf(i).rect;
    double sx = 0, sy = 0;
    long n = 0;
    for (int32_t y = a.y; y < a.y + a.h; ++y) {
      for (int32_t x = a.x; x < a.x + a.w; ++x) {
        if (window.frame.PixelAt(x, y) == 0) continue;
        sx += x;
        sy += y;
        ++n;
      }
    }
    ASSERT_GT(n, 20) << i;
    EXPECT_NEAR(sx / n, a.x + a.w / 2.0, a.w * 0.15) << "output " << i;
    EXPECT_NEAR(sy / n, a.y + a.h / 2.0, a.h * 0.15) << "output " << i;
  }
  // Nothing between or around the areas.
  const long all = window.frame.CountLit();
  EXPECT_EQ(all, LitIn(universes.AreaOf(0).rect) + LitIn(universes.AreaOf(1).rect));
  // Each its own universe, not one drawn twice.
  long same = 0, lit = 0;
  for (int32_t y = 0; y < kH; ++y) {
    for (int32_t x = 0; x < kW; ++x) {
      const uint32_t a = window.frame.PixelAt(x, y), b = window.frame.PixelAt(kW + kGap + x, 30 + y);
      lit += a != 0;
      same += a != 0 && a == b;
    }
  }
  EXPECT_LT(same, lit / 2);
  // The labels go on the primary output, in its place in the frame.
  ASSERT_NE(universes.LabelTarget(), nullptr);
  EXPECT_EQ(&universes.Labels(), universes.LabelTarget());
  ctx.display.LockMessage = "Locked";
  ctx.labels.ShowLockMessage(&universes.Labels());
  EXPECT_EQ(window.messageLeft, kW + kGap);
  EXPECT_EQ(window.messageWidth, kW);
  ctx.labels.ShowInfoLine(&universes.Labels());
  EXPECT_EQ(window.infoTop, 30 + kH - window.InfoHeight());
  universes.EndAll();
}

TEST_F(OutputUniversesFixture, AnOutputDrawsWhatItWouldDrawAlone) {
  // The right output's universe against the same universe alone in a frame of its size.
  ctx.rnd.Seed(11);
  universes.Arrange({Area("left", 0, 0), Area("right", kW + kGap, 30)}, false);
  RunFor(30);
  universes.EndAll();

  FakeClock aloneClock;
  aloneClock.now = 5000;
  FakeEventPump alonePump{aloneClock};
  SaverContext alone{aloneClock, alonePump, store};
  RecordingTarget aloneWindow{kW, kH};
  alone.rnd.Seed(11);
  alone.rnd.Next();  // the left output's seed is drawn first
  alone.rnd.Next();
  alone.rnd.Next();
  OutputUniverses one{alone, aloneWindow, aloneWindow.frame, [] {}};
  one.Arrange({OutputArea{{0, 0, kW, kH}, 1.0, false, "right"}}, false);
  alonePump.onPass = [&](int pass) {
    if (pass >= 30) alone.flags.StopRequested = true;
  };
  one.Run();
  one.EndAll();

  long differ = 0, lit = 0;
  for (int32_t y = 0; y < kH; ++y) {
    for (int32_t x = 0; x < kW; ++x) {
      const uint32_t shared = window.frame.PixelAt(kW + kGap + x, 30 + y);
      lit += shared != 0;
      differ += shared != aloneWindow.frame.PixelAt(x, y);
    }
  }
  EXPECT_GT(lit, 20);
  EXPECT_EQ(differ, 0);
}

TEST_F(OutputUniversesFixture, OnlyAnOutputThatCameOrChangedStartsAfresh) {
  universes.Arrange({Area("left", 0, 0, true)}, false);
  RunFor(5);
  ASSERT_EQ(universes.UniversesBegun(0), 1);
  // A second output comes: the first goes on with its universe, wherever it lies now.
  universes.Arrange({Area("right", 0, 0), Area("left", kW + kGap, 0, true)}, false);
  RunFor(5);
  ASSERT_EQ(universes.Count(), 2u);
  EXPECT_EQ(universes.AreaOf(1).name, "left");
  EXPECT_EQ(universes.UniversesBegun(1), 1) << "the output that stayed was not restarted";
  EXPECT_EQ(universes.UniversesBegun(0), 1);
  EXPECT_GT(LitIn(universes.AreaOf(1).rect), 0) << "it draws in its new place";
  // One changes size: that one alone starts again.
  OutputArea bigger = Area("right", 0, 0);
  bigger.rect.h = kH + 20;
  universes.Arrange({bigger, Area("left", kW + kGap, 0, true)}, false);
  RunFor(5);
  EXPECT_EQ(universes.UniversesBegun(0), 2);
  EXPECT_EQ(universes.UniversesBegun(1), 1);
  // A scale change of the same size is a change too.
  OutputArea sharper = Area("left", kW + kGap, 0, true);
  sharper.scale = 2;
  universes.Arrange({bigger, sharper}, false);
  RunFor(5);
  EXPECT_EQ(universes.UniversesBegun(1), 2);
  // Asked for all (F5): every one starts again.
  universes.Arrange({bigger, sharper}, true);
  RunFor(5);
  EXPECT_EQ(universes.UniversesBegun(0), 3);
  EXPECT_EQ(universes.UniversesBegun(1), 3);
  // An output that goes ends its universe; the label moves to what is left.
  universes.Arrange({bigger}, false);
  EXPECT_EQ(universes.Count(), 1u);
  EXPECT_NE(universes.LabelTarget(), nullptr);
  RunFor(3);
  universes.EndAll();
  EXPECT_EQ(universes.Count(), 0u);
}

TEST_F(OutputUniversesFixture, WithNoOutputItSleepsInTheEventLoopUntilStopped) {
  universes.Arrange({}, false);
  RunFor(6);
  // Every turn sleeps a second in the event loop: no spinning while nothing can be shown.
  EXPECT_EQ(pump.waits, 3);
  EXPECT_EQ(pump.sleptMs, 3 * 1000);
  EXPECT_EQ(parks, 0);
}

TEST_F(OutputUniversesFixture, EachKeepsItsOwnFramePace) {
  // An output draws when its own frame is due, not whenever another one's is: here the first
  // output took a delay of 40 ms, the second, started after the setting changed, one of 10 ms
  // (as a universe flying away draws without a delay while the others tour at theirs).
  store.RegWriteValue(kAppKey, "Advanced", "Adv_TimeDelay", "40");
  universes.Arrange({Area("left", 0, 0)}, false);
  RunFor(2);
  store.RegWriteValue(kAppKey, "Advanced", "Adv_TimeDelay", "10");
  clock.now += 15;
  universes.Arrange({Area("left", 0, 0), Area("right", kW + kGap, 0)}, false);
  const uint32_t start = clock.now;
  const long left = universes.FramesDrawn(0);
  pump.onPass = [this, start](int) {
    if (clock.now - start >= 1000) ctx.flags.StopRequested = true;
  };
  ctx.flags.StopRequested = false;
  universes.Run();
  EXPECT_NEAR(universes.FramesDrawn(0) - left, 25, 2);
  EXPECT_NEAR(universes.FramesDrawn(1), 100, 3);
  universes.EndAll();
}

}  // namespace
}  // namespace vortisma
