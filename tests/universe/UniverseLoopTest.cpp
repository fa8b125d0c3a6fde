/*
 * Checks how stored settings become engine values, how the camera curve is computed, and how a
 * universe expands, is toured, is left behind and gives way to the next. The fixture tests either
 * prepare a small universe and run a single phase on it, or hand stored settings to RunUniverse
 * and let it go through the phases itself. CountingPacing serves as both clock and probe: it
 * counts waits and stamps, calls onWait at each frame so that a test can look into the run, and
 * requests a stop after stopAfter waits.
 */
#include "universe/UniverseLoop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/EngineUnits.h"
#include "platform/FrameBuffer.h"
#include "support/CountingPacing.h"
#include "support/EngineWorld.h"
#include "universe/CameraTour.h"
#include "universe/Expansion.h"

namespace vortisma {
namespace {

using testing::CountingPacing;
using testing::EngineWorld;

// Universe settings as they are stored by default (setting units).
UniverseSettings StoredDefaults() {
  // These are stored units: AdjustUniverseSettings turns Expand 3200 into 3.2, Damping 0.04 into
  // 0.98 and NewPctStEx 40 into 0.4. It must run once per set of settings, since a second pass
  // would scale the values again.
  UniverseSettings u;
  u.Stars = 2400; u.Galaxy = 32; u.STrail = 2; u.Expand = 3200; u.ESteps = 300;
  u.Persist = 0.99f; u.Symetry = 0; u.Damping = 0.04f; u.HWRatio = 0.75f; u.NewFreq = 300;
  u.NewPctStEx = 40; u.GSteps = 400; u.GPCtrl = 1; u.GCCtrl = 3; u.GVisit = 1; u.AmStar = 200;
  u.AmPers = 0.994f; u.AmCAge = 0.3f; u.Profile = 2;
  return u;
}

TEST(AdjustUniverseSettings, EngineValuesInTableOrder) {
  UniverseSettings u = StoredDefaults();
  EXPECT_EQ(AdjustUniverseSettings(u), 25.0f);
  EXPECT_FLOAT_EQ(u.Expand, 3.2f);
  EXPECT_FLOAT_EQ(u.Damping, 0.98f);
  EXPECT_FLOAT_EQ(u.NewPctStEx, 0.4f);
  EXPECT_EQ(u.STrail, 2);

  struct Case { int16_t stars, trail; int16_t wantStars, wantTrail; };
  // Stars times trail may not exceed 32000, so the trail is cut to the whole part of 32000 /
  // stars: 9999 stars leave 3, and 3200 leave 10. Stars are raised to their minimum first: 5
  // becomes 10, which allows 3200 points and leaves 999 as it is. A trail of 0 becomes 1.
  const Case trails[] = {{9999, 10, 9999, 3}, {5, 999, 10, 999}, {3200, 999, 3200, 10},
                         {2400, 0, 2400, 1}, {20000 - 10001, 999, 9999, 3}};
  for (const auto& c : trails) {
    UniverseSettings t = StoredDefaults();
    t.Stars = c.stars;
    t.STrail = c.trail;
    AdjustUniverseSettings(t);
    EXPECT_EQ(t.Stars, c.wantStars);
    EXPECT_EQ(t.STrail, c.wantTrail) << c.stars << " x " << c.trail;
    EXPECT_LE(t.Stars * t.STrail, 32000);
  }

  struct Damp { float stored, factor; };
  // The stored value is limited to 0..1 and the factor is 1 - value / 2, so 7 counts as 1 and
  // gives 0.5, while -3 counts as 0 and gives 1, no damping.
  for (const Damp d : {Damp{0, 1}, Damp{1, 0.5f}, Damp{-3, 1}, Damp{7, 0.5f}, Damp{0.5f, 0.75f}}) {
    UniverseSettings t = StoredDefaults();
    t.Damping = d.stored;
    AdjustUniverseSettings(t);
    EXPECT_FLOAT_EQ(t.Damping, d.factor) << d.stored;
  }

  UniverseSettings low{};  // everything 0 (or below its range)
  low.Persist = -1; low.AmPers = 0; low.NewPctStEx = -50;
  AdjustUniverseSettings(low);
  EXPECT_EQ(low.Stars, 10);
  EXPECT_EQ(low.Galaxy, 1);
  EXPECT_EQ(low.ESteps, 1);
  EXPECT_EQ(low.GSteps, 1);
  EXPECT_EQ(low.GPCtrl, 1);
  EXPECT_EQ(low.GCCtrl, 0);
  EXPECT_EQ(low.AmStar, 1);
  EXPECT_FLOAT_EQ(low.Expand, 0.001f);
  EXPECT_EQ(low.Persist, 0.25f);
  EXPECT_EQ(low.AmPers, 0.25f);
  EXPECT_EQ(low.NewPctStEx, 0.0f);
  UniverseSettings high = StoredDefaults();
  high.NewPctStEx = 250; high.Profile = 9; high.HWRatio = 500; high.AmCAge = 99;
  AdjustUniverseSettings(high);
  EXPECT_EQ(high.NewPctStEx, 1.0f);
  EXPECT_EQ(high.Profile, 6);
  EXPECT_EQ(high.HWRatio, 99.9f);
  EXPECT_EQ(high.AmCAge, 10.0f);
}

TEST(BSplinePoint, SegmentEndsAndThreeEqualPoints) {
  const Point3 a{0, 0, 0}, b{6, 12, -6}, c{12, 0, 6}, d{18, 6, 0};
  // For x this is (0 + 24 + 12) / 6 = 6. The fourth point has no weight at t = 0, just as the
  // first has none at t = 1.
  const Point3 start = BSplinePoint(0, a, b, c, d);  // (a + 4b + c) / 6
  EXPECT_NEAR(start.x, 6, 1e-5);
  EXPECT_NEAR(start.y, 8, 1e-5);
  EXPECT_NEAR(start.z, -3, 1e-5);
  const Point3 end = BSplinePoint(1, a, b, c, d);  // (b + 4c + d) / 6
  EXPECT_NEAR(end.x, 12, 1e-5);
  EXPECT_NEAR(end.y, 3, 1e-5);
  EXPECT_NEAR(end.z, 3, 1e-5);
  const Point3 q{40, -20, 300};
  // The curve does not normally pass through its control points. With three equal ones the weights
  // 1/6, 4/6 and 1/6 all fall on q, so the segment ends exactly there.
  const Point3 reached = BSplinePoint(1, a, q, q, q);
  EXPECT_NEAR(reached.x, q.x, 1e-4);
  EXPECT_NEAR(reached.y, q.y, 1e-4);
  EXPECT_NEAR(reached.z, q.z, 1e-4);
}

// A small universe over a frame buffer, with pacing that counts the frames.
struct UniverseFixture : ::testing::Test {
  // Members are built in this order and each later one refers to earlier ones, so the frame must
  // stay ahead of the world and the run must come last.
  FrameBuffer frame{160, 120};
  EngineWorld world{frame, 7};
  RunFlags flags;
  CountingPacing pacing{flags};
  UniverseRun run{world.ctx, pacing, flags};

  // Overwrites all universe settings and then converts them, so a test sets its special values
  // after this call, directly as engine values that are no longer limited.
  void Prepare(int16_t stars, int16_t galaxies) {
    UniverseSettings& u = world.universe;
    u = StoredDefaults();
    u.Stars = stars;
    u.Galaxy = galaxies;
    PrepareUniverseRun(run);
  }
};

TEST_F(UniverseFixture, SegmentsHaveGStepsOrGStepsPlusOneFrames) {
  Prepare(10, 1);
  struct Case { int16_t gSteps; long frames; };
  // The counts match a t that starts at 0 and grows in float steps of 1 / GSteps up to 1. GSteps 1
  // gives t = 0 and t = 1, two frames; ten float steps of 0.1 add up to slightly more than 1, so
  // GSteps 10 has no frame at the end point.
  for (const Case c : {Case{400, 401}, Case{10, 10}, Case{1, 2}, Case{100, 101}, Case{2000, 2000}}) {
    world.universe.GSteps = c.gSteps;
    pacing.waits = 0;
    EXPECT_FALSE(FlySegment(run, 1, true, 0));
    EXPECT_EQ(pacing.waits, c.frames) << "GSteps " << c.gSteps;
  }
}

TEST_F(UniverseFixture, TourScheduleAndFlyAway) {
  Prepare(10, 2);
  world.universe.GSteps = 10;  // 10 frames a segment
  for (auto& g : run.scene.Galaxies) g.TypeIndex = 0;
  run.scene.Galaxies[1].WorldX = 50;
  struct Case { int16_t gp, gc; long frames; std::vector<float> flyAway; };
  // Each of the 2 galaxies takes GPCtrl + GCCtrl segments of 10 frames. The first case makes 80
  // tour frames and two fly-away segments, the second 40 and three.
  const Case cases[] = {
      {1, 3, 2 * 4 * 10 + 2 * 10, {-250.0f, -125000.0f}},
      {2, 0, 2 * 2 * 10 + 3 * 10, {-25.0f, -250.0f, -125000.0f}},
  };
  for (const auto& c : cases) {
    world.universe.GPCtrl = c.gp;
    world.universe.GCCtrl = c.gc;
    std::vector<float> pushed;
    long tourFrames = 2L * (c.gp + c.gc) * 10;
    pacing.waits = 0;
    pacing.onWait = [&](long wait) {
      // Picks the first frame of each fly-away segment, when its new control point has just been
      // put in: waits 81 and 91 in the first case.
      if (wait > tourFrames && (wait - tourFrames - 1) % 10 == 0) pushed.push_back(run.ControlPoints[3].z);
    };
    EXPECT_FALSE(RunTour(run));
    EXPECT_EQ(pacing.waits, c.frames);
    EXPECT_EQ(pushed, c.flyAway);
  }
}

TEST_F(UniverseFixture, ThreeEqualViewingPointsBringTheCameraToTheViewingPoint) {
  Prepare(10, 1);
  UniverseSettings& u = world.universe;
  // A GSteps without a frame at t = 1, such as 10, would leave the camera short of the point when
  // the segment ends.
  u.GSteps = 400;  // 401 frames a segment, the last at t = 1
  u.GPCtrl = 3;
  u.GCCtrl = 0;
  GalaxyState& g = run.scene.Galaxies[0];
  g.TypeIndex = 0;
  g.WorldX = 30;
  g.WorldY = -12;
  g.WorldZ = 100;
  // Read after Prepare, because the types are converted there too.
  const float D = world.types[0].Distance;  // engine units
  Point3 atEndOfThirdSegment;
  pacing.onWait = [&](long wait) {
    if (wait == 3 * 401) atEndOfThirdSegment = run.CameraPos;
  };
  EXPECT_FALSE(RunTour(run));
  EXPECT_NEAR(atEndOfThirdSegment.x, 30, 1e-3);
  EXPECT_NEAR(atEndOfThirdSegment.y, -12, 1e-3);
  EXPECT_NEAR(atEndOfThirdSegment.z, 100 - D, 1e-3);
}

TEST_F(UniverseFixture, TheDrawingIsClearedOnceBetweenOneUniverseAndTheNext) {
  UniverseSettings& u = world.universe;
  u = StoredDefaults();
  u.Stars = 10;
  u.Galaxy = 1;
  u.GSteps = 10;
  u.GPCtrl = 1;
  u.GCCtrl = 0;
  long clearedAt = 0;
  pacing.onWait = [&](long wait) {
    if (pacing.clears > 0 && clearedAt == 0) clearedAt = wait;
    // The limit of 100000 waits ends the test even if the drawing is never cleared, as RunUniverse
    // goes on until a stop is requested.
    if (clearedAt > 0 || wait > 100000) flags.StopRequested = true;
  };
  RunUniverse(run);
  EXPECT_EQ(pacing.clears, 1);
  EXPECT_GT(clearedAt, 2 * 10) << "after the first universe's expansion and tour";
}

TEST_F(UniverseFixture, TheFirstTourFrameIsAtTheOriginWithoutMotion) {
  Prepare(10, 1);
  // The galaxy lies away from the origin, so the check fails if its control point already has
  // weight in the first frame.
  run.scene.Galaxies[0].WorldZ = 80;
  // A nonzero start value shows that the tour itself resets the drift of the ambient stars.
  for (auto& a : run.ambient) a.vx = a.vy = a.vz = 5;
  pacing.stopAfter = 1;
  EXPECT_TRUE(RunTour(run));
  EXPECT_EQ(run.CameraPos.x, 0.0f);
  EXPECT_EQ(run.CameraPos.y, 0.0f);
  EXPECT_EQ(run.CameraPos.z, 0.0f);
  for (const auto& a : run.ambient) EXPECT_EQ(a.vz, 0.0f);
}

TEST_F(UniverseFixture, ResetCometsErasesOnlyAfterTheFirstGalaxyAndRecountsSlots) {
  Prepare(10, 3);
  CometState& comets = run.scene.Comets;
  // Needed again for every case, since the reset for galaxy 2 kills the particles and darkens
  // their pixels.
  const auto arrangeParticles = [&] {
    for (int i = 0; i < 5; ++i) {
      comets.Particles[static_cast<std::size_t>(i)].Alive = true;
      comets.Particles[static_cast<std::size_t>(i)].ScreenX = 10 + i;
      comets.Particles[static_cast<std::size_t>(i)].ScreenY = 20;
      frame.SetPixel(10 + i, 20, 0xFFFFFF);
    }
    comets.Slots[3].Live = 7;
    comets.Slots[3].Active = true;
  };
  struct Case { int16_t cometStars; int16_t slots; };
  // The slot count is the whole part of 2000 / CometStars, at most 50: 999 gives 2, 300 gives 6,
  // and 1 would give 2000 but is held at 50.
  for (const Case c : {Case{50, 40}, Case{999, 2}, Case{40, 50}, Case{1, 50}, Case{300, 6}}) {
    world.types[4].CometStars = c.cometStars;
    comets.CometTypeIndex = 4;
    arrangeParticles();
    ResetComets(run, 0);
    EXPECT_EQ(comets.CometSlotCount, c.slots) << c.cometStars;
    EXPECT_EQ(comets.Slots[3].Live, 0);
    EXPECT_FALSE(comets.Slots[3].Active);
    EXPECT_TRUE(comets.Particles[0].Alive) << "galaxy 0 leaves the particles";
    EXPECT_EQ(frame.CountLit(), 5);
    ResetComets(run, 2);
    for (const auto& p : comets.Particles) ASSERT_FALSE(p.Alive);
    EXPECT_EQ(frame.CountLit(), 0) << "galaxy 2 erases the particles";
  }
}

TEST(ExpansionLimit, AFifthOfTheStepsRoundedHalfToEven) {
  struct Case { int16_t steps; int32_t limit; };
  // The limit is the first step, counted from 0, at which a star may stop. 12 steps give 2.4 and
  // so 2; 13 give 2.6 and so 3.
  for (const Case c : {Case{1, 0}, Case{2, 0}, Case{3, 1}, Case{300, 60}, Case{12, 2}, Case{13, 3}}) {
    EXPECT_EQ(ExpansionLimit(c.steps), c.limit) << c.steps;
  }
}

TEST(RunningPercentTotals, AllZeroCountsAsTypeZero) {
  GalaxyTypes types{};
  PercentTotals t = RunningPercentTotals(types);
  // A total of 1 instead of 0 gives type 0 the whole range, so a draw still finds a type when no
  // percentage is set.
  EXPECT_EQ(t.total, 1);
  EXPECT_EQ(t.running[0], 1);
  types[3].Percent = 20;
  types[7].Percent = 5;
  t = RunningPercentTotals(types);
  EXPECT_EQ(t.total, 25);
  EXPECT_EQ(t.running[2], 0);
  EXPECT_EQ(t.running[3], 20);
  EXPECT_EQ(t.running[15], 25);
}

TEST_F(UniverseFixture, GalaxyTypesFollowThePercentagesInSequenceOrByChance) {
  struct Case { int16_t gVisit; std::vector<std::pair<int, int16_t>> percents; std::vector<int16_t> types; };
  // With GVisit 1 the types with a share take turns in index order, whatever their size: 20 and 90
  // simply alternate. The GVisit 0 cases have at most one type with a share, so the result does
  // not depend on the draws.
  const Case cases[] = {
      {1, {{3, 20}, {7, 90}}, {3, 7, 3, 7, 3, 7}},
      {1, {}, {0, 0, 0, 0, 0, 0}},
      {0, {}, {0, 0, 0, 0, 0, 0}},
      {0, {{5, 1}}, {5, 5, 5, 5, 5, 5}},
      {1, {{0, 1}}, {0, 0, 0, 0, 0, 0}},
      {1, {{15, 10}, {1, 10}}, {1, 15, 1, 15, 1, 15}},
  };
  for (const auto& c : cases) {
    for (auto& t : world.types) t.Percent = 0;
    for (const auto& [type, pct] : c.percents) world.types[static_cast<std::size_t>(type)].Percent = pct;
    Prepare(10, 6);
    // Set again after Prepare so that the expansion works from exactly these numbers.
    for (auto& t : world.types) t.Percent = 0;
    for (const auto& [type, pct] : c.percents) world.types[static_cast<std::size_t>(type)].Percent = pct;
    world.universe.GVisit = c.gVisit;
    world.universe.ESteps = 1;
    flags.StopRequested = false;
    ExpandUniverse(run);
    std::vector<int16_t> got;
    for (const auto& g : run.scene.Galaxies) got.push_back(g.TypeIndex);
    EXPECT_EQ(got, c.types) << "GVisit " << c.gVisit;
    // The next pass calls Prepare again, which would otherwise convert types that are already in
    // engine units.
    FromEngineUnits(world.types);
  }
}

TEST_F(UniverseFixture, GalaxiesWithoutAStarOfTheirIndexGetTheirOwnVelocity) {
  // Galaxies 0 to 9 fly with the star of the same index; the other 40 have no such star and need
  // velocities of their own.
  Prepare(10, 50);
  world.universe.ESteps = 3;
  ExpandUniverse(run);
  int moved = 0;
  for (std::size_t g = 10; g < 50; ++g) {
    const Point3& v = run.galaxyVelocity[g];
    if (v.x != 0 || v.y != 0 || v.z != 0) ++moved;
  }
  EXPECT_EQ(moved, 40);
  for (const auto& s : run.scene.Stars) {
    EXPECT_GE(s.GalaxyIndex, 0);
    EXPECT_LT(s.GalaxyIndex, 50);
    EXPECT_GT(s.Orbit, 0.0f) << "every star ends in a galaxy";
  }
}

TEST_F(UniverseFixture, PersistOneKeepsEveryStarExpandingUntilTheEnd) {
  Prepare(200, 4);
  // A star stops when its draw is at least Persist, and draws stay below 1. The 50 steps put the
  // limit at 10, which leaves 40 steps in which a star could wrongly stop.
  world.universe.Persist = 1.0f;
  world.universe.ESteps = 50;
  long joinedEarly = 0;
  pacing.onWait = [&](long) {
    for (const auto& s : run.expanding) joinedEarly += s.phase != PhaseExpanding;
  };
  ExpandUniverse(run);
  EXPECT_EQ(pacing.waits, 50);
  EXPECT_EQ(pacing.stamps, 50);
  EXPECT_EQ(joinedEarly, 0);
}

TEST_F(UniverseFixture, StarsLeaveAfterTheLimitAndJoinAfterTheirTrail) {
  Prepare(400, 4);
  world.universe.Persist = 0.25f;
  world.universe.ESteps = 20;  // limit 4
  std::vector<long> leavingAt;
  pacing.onWait = [&](long wait) {
    long leaving = 0;
    for (const auto& s : run.expanding) leaving += s.phase != PhaseExpanding;
    leavingAt.push_back(leaving);
    (void)wait;
  };
  ExpandUniverse(run);
  ASSERT_EQ(leavingAt.size(), 20u);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(leavingAt[static_cast<std::size_t>(k)], 0) << "step " << k;
  // About 300 of the 400 stars are expected to stop here, so 200 leaves ample room for chance.
  EXPECT_GT(leavingAt[4], 200) << "three in four stop at the first step after the limit";
}

TEST_F(UniverseFixture, AStopDuringTheExpansionDrawsNoTourFrame) {
  world.universe = StoredDefaults();
  world.universe.Stars = 100;
  world.universe.Galaxy = 3;
  pacing.stopAfter = 5;
  RunUniverse(run);
  EXPECT_EQ(pacing.waits, 5);
  // Visiting frames stamp as well, so a tour frame after the stop would raise this count.
  EXPECT_EQ(pacing.stamps, 5) << "only expansion steps ran";
  FromEngineUnits(world.types);
}

TEST_F(UniverseFixture, AWholeCycleRunsIntoTheNextUniverse) {
  world.universe = StoredDefaults();
  world.universe.Stars = 50;
  world.universe.Galaxy = 2;
  world.universe.ESteps = 10;
  world.universe.GSteps = 5;  // 6 frames a segment: t = 0, 0.2, ..., 1
  // 10 + 48 + 12 = 70 frames, so the stop at 73 falls three steps into the second universe's
  // expansion. The stamps come to 61 because the 12 fly-away frames add none.
  const long cycle = 10 + 2 * 4 * 6 + 2 * 6;  // expansion, tour, fly-away
  pacing.stopAfter = cycle + 3;
  RunUniverse(run);
  EXPECT_EQ(pacing.waits, cycle + 3);
  // Expansion and visiting frames stamp the frame start; fly-away frames do not.
  EXPECT_EQ(pacing.stamps, 10 + 2 * 4 * 6 + 3);
  EXPECT_GT(frame.CountLit(), 0);
}

}  // namespace
}  // namespace vortisma
