// The tour's control points and comet hand-over for each schedule of viewing and core
// points, and what a tour frame turns in the galaxies while visiting and flying away.
#include "universe/CameraTour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/FrameBuffer.h"
#include "support/CountingPacing.h"
#include "support/EngineWorld.h"
#include "universe/UniverseLoop.h"

namespace vortisma {
namespace {

using testing::CountingPacing;
using testing::EngineWorld;

struct CameraTourTest : ::testing::Test {
  FrameBuffer frame{160, 120};
  EngineWorld world{frame, 9};
  RunFlags flags;
  CountingPacing pacing{flags};
  UniverseRun run{world.ctx, pacing, flags};

  void Prepare(int16_t galaxies) {
    UniverseSettings& u = world.universe;
    u.Stars = 10;
    u.Galaxy = galaxies;
    u.STrail = 2;
    u.AmStar = 5;
    u.GSteps = 1;  // two frames a segment, at t = 0 and t = 1
    PrepareUniverseRun(run);
  }
};

// One galaxy of type 5 at (10, -5, 100). The viewing point is Distance in front of the
// centre; core point S lies Distance x 1.5 x (S - GPCtrl) / GCCtrl beyond it. The comets go
// to the galaxy at the first core point (S = GPCtrl + 1), and start only after it.
TEST_F(CameraTourTest, ControlPointsAndTheCometHandOverFollowTheSchedule) {
  struct Case {
    int16_t gp, gc;
    float distance;
    std::vector<float> z;  // the pushed point's depth, segment by segment
    int resetAt;           // the segment that hands the comets over; 0: none in the tour
    bool cometsRun;
  };
  const Case cases[] = {
      {1, 3, 20, {80, 90, 100, 110}, 2, true},   // core points at centre - D/2, centre, + D/2
      {3, 0, 20, {80, 80, 80}, 0, false},        // never through the core: no hand-over
      {2, 2, 20, {80, 80, 95, 110}, 3, true},
      {1, 1, 20, {80, 110}, 2, false},           // the single core point starts no comet
      {1, 3, 0, {100, 100, 100, 100}, 2, true},  // Distance 0: every point is the centre
  };
  for (const Case& c : cases) {
    Prepare(1);
    UniverseSettings& u = world.universe;
    u.GPCtrl = c.gp;
    u.GCCtrl = c.gc;
    GalaxyType& t = world.types[5];  // engine units
    t.Distance = c.distance;
    t.CometStars = 400;  // 5 slots
    t.CometFreq = 1.5f;  // a comet starts whenever its slot is free
    t.CometCPersist = 2.0f;
    GalaxyState& g = run.scene.Galaxies[0];
    g.TypeIndex = 5;
    g.WorldX = 10;
    g.WorldY = -5;
    g.WorldZ = 100;
    CometState& comets = run.scene.Comets;
    comets.Slots[7].Live = 3;  // a mark that only a hand-over clears

    const int segments = c.gp + c.gc;
    std::vector<Point3> pushed;
    std::vector<bool> handedOver;
    bool cometsRan = false;
    pacing.waits = 0;
    pacing.onWait = [&](long wait) {
      if (wait > 2L * segments) return;  // the fly-away
      for (const auto& s : comets.Slots) cometsRan = cometsRan || (s.Live > 0 && &s != &comets.Slots[7]);
      if (wait % 2 == 1) {
        pushed.push_back(run.ControlPoints[3]);
        const bool over = comets.Slots[7].Live == 0;
        handedOver.push_back(over);
        if (over) {
          EXPECT_EQ(comets.CometTypeIndex, 5);
          EXPECT_EQ(comets.CometSlotCount, 5);
        } else {
          EXPECT_EQ(comets.CometTypeIndex, 0);
        }
      }
    };
    EXPECT_FALSE(RunTour(run));
    pacing.onWait = nullptr;

    const std::string what = "GPCtrl " + std::to_string(c.gp) + ", GCCtrl " + std::to_string(c.gc) +
                             ", Distance " + std::to_string(c.distance);
    ASSERT_EQ(pushed.size(), c.z.size()) << what;
    for (std::size_t s = 0; s < c.z.size(); ++s) {
      EXPECT_EQ(pushed[s].x, 10.0f) << what;
      EXPECT_EQ(pushed[s].y, -5.0f) << what;
      EXPECT_FLOAT_EQ(pushed[s].z, c.z[s]) << what << ", segment " << s + 1;
      EXPECT_EQ(handedOver[s], c.resetAt != 0 && static_cast<int>(s) + 1 >= c.resetAt)
          << what << ", segment " << s + 1;
    }
    EXPECT_EQ(cometsRan, c.cometsRun) << what;
  }
}

// While visiting, each galaxy's hue phase turns by its type's HWheelInc and wraps once past
// 360; in the fly-away it stands still. The tilt turns in both.
TEST_F(CameraTourTest, HuePhasesTurnOnlyWhileVisiting) {
  Prepare(2);
  struct Case { bool visiting; float hue, step, want; };
  const Case cases[] = {
      {true, 100, 15, 115},  {true, 350, 15, 5}, {true, 300, 400, 340}, {true, 360, 0, 360},
      {false, 100, 15, 100}, {false, 350, 15, 350},
  };
  for (const Case& c : cases) {
    for (GalaxyState& g : run.scene.Galaxies) {
      g.TypeIndex = 3;
      g.Hue = c.hue;
      g.Tilt = 0.5f;
    }
    world.types[3].HWheelInc = c.step;
    world.types[3].AngleTInc = 0.01f;  // radians per frame
    EXPECT_FALSE(TourFrame(run, 1, 2, 0.5f, c.visiting));
    for (const GalaxyState& g : run.scene.Galaxies) {
      EXPECT_FLOAT_EQ(g.Hue, c.want) << (c.visiting ? "visiting" : "flying away") << " from " << c.hue;
      EXPECT_FLOAT_EQ(g.Tilt, 0.51f);
      EXPECT_FLOAT_EQ(g.SinTilt, std::sin(0.51f));
    }
  }
}

}  // namespace
}  // namespace vortisma
