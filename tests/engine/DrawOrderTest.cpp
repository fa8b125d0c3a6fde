// Which random number feeds which result, and how many each call draws. Every expected value
// below is worked out from the formulas of the samplers, the star placement, the comets and
// the galaxy frame, with the scripted numbers chosen so that a swapped pair, a lost sign or a
// missing factor gives another result.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/Comets.h"
#include "engine/GalaxyFrame.h"
#include "engine/LookupTables.h"
#include "engine/ProfileHeight.h"
#include "engine/RandomPoints.h"
#include "engine/StarPlacement.h"
#include "support/EngineWorld.h"
#include "support/RecordingSurface.h"
#include "support/ScriptedRandom.h"

namespace vortisma {
namespace {

using testing::EngineWorld;
using testing::RecordingSurface;
using testing::ScriptedRandom;

constexpr float kTurn = 6.2831855f;

class DrawOrderTest : public ::testing::Test {
 protected:
  DrawOrderTest() : surface(200, 100), world(surface, 3) {}
  RecordingSurface surface;
  EngineWorld world;
};

// SpherePoint(d): a := round(Rnd x 1000), b := round(Rnd x 1000), then the sign of y.
// x := d cos(b) sin(a) x aspect; y := sign x d sin(b) sin(a); z := d cos(a).
TEST_F(DrawOrderTest, SpherePointDrawsTwoAnglesThenTheSignOfY) {
  struct Case { float ra, rb, rs; int a, b; float sign; };
  const Case cases[] = {
      {0.25f, 0.1f, 0.2f, 250, 100, -1.0f},
      {0.0625f, 0.1875f, 0.75f, 62, 188, 1.0f},      // 62.5 and 187.5 round to even
      {0.9999f, 0.9996f, 0.5f, 1000, 1000, 0.0f},  // both ends of the table; 0.5 has no sign
      {0.6f, 0.3f, 0.7f, 600, 300, 1.0f},
  };
  const float d = 3.0f, aspect = 0.5f;
  for (const Case& c : cases) {
    ScriptedRandom script(world.rnd, {c.ra, c.rb, c.rs});
    const Point3 p = SpherePoint(world.rnd, aspect, d);
    EXPECT_EQ(script.Drawn(), 3u);
    EXPECT_FLOAT_EQ(p.x, d * CosTable[c.b] * SinTable[c.a] * aspect) << c.a << " " << c.b;
    EXPECT_FLOAT_EQ(p.y, c.sign * (d * SinTable[c.b] * SinTable[c.a])) << c.a << " " << c.b;
    EXPECT_FLOAT_EQ(p.z, d * CosTable[c.a]) << c.a;
  }
}

// UniversePoint(d): u, b, then the sign of z and the profile's sign for y; the spherical
// profile instead draws the radius fraction and a SpherePoint (a, b, sign).
TEST_F(DrawOrderTest, UniversePointDrawsTheRadiusFractionBeforeTheAngle) {
  UniverseSettings u;
  u.Symetry = 0.25f;
  u.HWRatio = 0.5f;
  const float d = 4.0f, aspect = 0.5f;

  u.Profile = ProfileConical;  // height d - rho
  struct Case { float ru, rb, rz, ry; int b; float zSign, ySign; };
  const Case cases[] = {
      {0.5f, 0.1f, 0.2f, 0.8f, 100, -1.0f, 1.0f},
      {0.1f, 0.5f, 0.9f, 0.3f, 500, 1.0f, -1.0f},
      {0.875f, 0.0625f, 0.6f, 0.5f, 62, 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    ScriptedRandom script(world.rnd, {c.ru, c.rb, c.rz, c.ry});
    const Point3 p = UniversePoint(world.rnd, aspect, u, d);
    EXPECT_EQ(script.Drawn(), 4u);
    const float rho = (u.Symetry + c.ru * (1.0f - u.Symetry)) * d;
    EXPECT_FLOAT_EQ(p.x, CosTable[c.b] * rho * aspect) << "u " << c.ru;
    EXPECT_FLOAT_EQ(p.z, c.zSign * (rho * SinTable[c.b])) << "u " << c.ru;
    EXPECT_FLOAT_EQ(p.y, c.ySign * (d - rho) * u.HWRatio) << "u " << c.ru;
  }

  u.Profile = ProfileSpherical;
  ScriptedRandom script(world.rnd, {0.5f, 0.1f, 0.5f, 0.25f, 0.75f, 0.2f});
  const Point3 p = UniversePoint(world.rnd, aspect, u, d);
  EXPECT_EQ(script.Drawn(), 6u);
  const float radius = d * (u.Symetry + 0.5f * (1.0f - u.Symetry));  // 2.5
  EXPECT_FLOAT_EQ(p.x, radius * CosTable[750] * SinTable[250] * aspect);
  EXPECT_FLOAT_EQ(p.y, -(radius * SinTable[750] * SinTable[250]) * u.HWRatio);
  EXPECT_FLOAT_EQ(p.z, radius * CosTable[250]);
}

// BallPoint(R): triples (Rnd x 2 - 1) x R until the point lies within R (on the sphere counts).
TEST_F(DrawOrderTest, BallPointRedrawsWholeTriplesUntilInside) {
  struct Case { std::vector<float> draws; Point3 want; };
  const Case cases[] = {
      {{0.95f, 0.95f, 0.95f, 0.75f, 0.25f, 0.5f}, {1.0f, -1.0f, 0.0f}},  // first triple outside
      {{0.0f, 0.5f, 0.5f}, {-2.0f, 0.0f, 0.0f}},                         // on the sphere
      {{1.0f / 16, 0.5f, 0.875f, 0.625f, 0.5f, 0.75f}, {0.5f, 0.0f, 1.0f}},
  };
  for (const Case& c : cases) {
    ScriptedRandom script(world.rnd, c.draws);
    const Point3 p = BallPoint(world.rnd, 2.0f);
    EXPECT_EQ(script.Drawn(), c.draws.size());
    EXPECT_FLOAT_EQ(p.x, c.want.x);
    EXPECT_FLOAT_EQ(p.y, c.want.y);
    EXPECT_FLOAT_EQ(p.z, c.want.z);
  }
}

// ShellPoint(R, t): a BallPoint, then k := R / length x t and each axis v x k + (1 - t) x v,
// x scaled by the aspect ratio.
TEST_F(DrawOrderTest, ShellPointPushesTheBallPointOutAndScalesX) {
  const float R = 2.0f, aspect = 0.5f;
  for (const float t : {0.0f, 0.5f, 1.0f}) {
    ScriptedRandom script(world.rnd, {0.75f, 0.25f, 0.625f});  // (1, -1, 0.5), length 1.5
    const Point3 p = ShellPoint(world.rnd, aspect, R, t);
    EXPECT_EQ(script.Drawn(), 3u);
    const float k = R / 1.5f * t;
    EXPECT_FLOAT_EQ(p.x, (1.0f * k + (1.0f - t) * 1.0f) * aspect) << t;
    EXPECT_FLOAT_EQ(p.y, -1.0f * k + (1.0f - t) * -1.0f) << t;
    EXPECT_FLOAT_EQ(p.z, 0.5f * k + (1.0f - t) * 0.5f) << t;
  }
}

// InitStar: PlaceGalaxyStar's radius draw, the profile's sign, the height draw, then the
// angle. With Radius 2, RadiusExp 2, the conical profile (height R - r), HeightExp 1 and a
// height ratio of 0.5.
TEST_F(DrawOrderTest, InitStarDrawsRadiusSignHeightThenAngle) {
  GalaxyType& t = world.types[6];
  t.Radius = 2.0f;
  t.RadiusExp = 2.0f;
  t.Profile = ProfileConical;
  t.HeightExp = 1.0f;
  t.GHW_Ratio = 0.5f;
  t.Rotation = 0.01f;
  t.ColorComp = HueByCoreDistance;
  t.ColorMult = 100.0f;
  struct Case { float rr, rs, rh, ra; float r, h; };
  const Case cases[] = {
      {0.5f, 0.8f, 0.6f, 0.25f, 0.5f, 0.45f},    // r = 2 x 0.25; h = 0.6 x 1.5 x 0.5
      {0.5f, 0.2f, 0.6f, 0.75f, 0.5f, -0.45f},   // the sign below 0.5
      {0.25f, 0.9f, 1.0f / 16, 0.5f, 0.125f, 0.0585938f},  // r = 2 / 16; h = 1/16 x 1.875 x 0.5
      {0.75f, 0.5f, 0.9f, 0.1f, 1.125f, 0.0f},   // a sign draw of exactly 0.5: no height
  };
  for (const Case& c : cases) {
    ScriptedRandom script(world.rnd, {c.rr, c.rs, c.rh, c.ra});
    StarState s;
    InitStar(world.ctx, 6, 30.0f, s);
    EXPECT_EQ(script.Drawn(), 4u);
    EXPECT_FLOAT_EQ(s.Orbit, c.r);
    EXPECT_NEAR(s.Height, c.h, 1e-6f);
    EXPECT_FLOAT_EQ(s.Angle, c.ra * kTurn);
    EXPECT_FLOAT_EQ(s.AngularStep, 1.0f / c.r * kTurn * 0.01f);
    // Hue 30 + 100 x (1 - sqrt(r^2 + h^2) / 2), rounded.
    const int hue = static_cast<int>(std::nearbyint(
        30.0 + 100.0 * (1.0 - std::sqrt(double(c.r) * c.r + double(c.h) * c.h) / 2.0)));
    EXPECT_EQ(s.Color, HueTable[static_cast<std::size_t>(hue)]) << "r " << c.r;
  }
}

// A comet starts from two draws: first the slot, Int(Rnd x CometSlotCount), then the chance
// against CometFreq. The start places the nucleus (radius, sign, height, angle) and emits
// every particle (a SpherePoint each); the same frame then moves the slot's particles (one
// draw each, an expired one is emitted again) and draws the stop chance of every slot.
TEST_F(DrawOrderTest, ACometStartDrawsItsSlotThenItsChance) {
  GalaxyType& t = world.types[2];
  t.Radius = 2.0f;
  t.RadiusExp = 2.0f;
  t.Profile = ProfileConical;
  t.HeightExp = 1.0f;
  t.GHW_Ratio = 0.5f;
  t.CometStars = 2;
  t.CometFreq = 0.5f;
  t.CometOrbit = 0.01f;
  t.CometSpeed = 0.1f;
  t.CometSWind = 0.0f;
  t.CometSPersist = 0.95f;
  t.CometCPersist = 0.9f;
  world.universe.GPCtrl = 1;
  auto comets = std::make_unique<CometState>();
  comets->SelectCometType(2, world.types);
  comets->CometSlotCount = 4;
  const float aspect = world.view.AspectRatio;

  ScriptedRandom script(world.rnd, {
      0.55f, 0.1f,                // slot Int(2.2) = 2; 0.1 < 0.5: it starts
      0.5f, 0.8f, 0.6f, 0.25f,    // nucleus: r 0.5, height +0.45, angle a quarter turn
      0.25f, 0.1f, 0.8f,          // particle 0: a 250, b 100, y positive
      0.5f, 0.5f, 0.2f,           // particle 1: a 500, b 500, y negative
      0.3f, 0.3f,                 // stop chances of slots 0 and 1
      0.1f, 0.99f,                // particle 0 lives on, particle 1 expires...
      0.6f, 0.3f, 0.7f,           // ...and is emitted again: a 600, b 300, y positive
      0.3f, 0.3f,                 // stop chances of slots 2 and 3
  });
  const float GX = 0.0f, GY = 0.0f, GZ = 3.0f, tilt = 0.0f;  // S = 0, C = 1
  AnimateComets(world.ctx, *comets, tilt, GX, GY, GZ, 3);
  EXPECT_EQ(script.Drawn(), 21u);
  EXPECT_EQ(script.Left(), 0u);

  for (int k : {0, 1, 3}) EXPECT_EQ(comets->Slots[static_cast<std::size_t>(k)].Live, 0) << k;
  const CometSlot& slot = comets->Slots[2];
  EXPECT_TRUE(slot.Active);
  EXPECT_EQ(slot.Live, 2);
  EXPECT_FLOAT_EQ(slot.Orbit, 0.5f);
  EXPECT_NEAR(slot.Height, 0.45f, 1e-6f);
  const float step = 1.0f / 0.5f * kTurn * 0.01f;
  EXPECT_FLOAT_EQ(slot.AngularStep, step);
  EXPECT_FLOAT_EQ(slot.Angle, 0.25f * kTurn + step);

  // The nucleus at emission (angle a quarter turn) and after the frame's turn.
  const auto nucleus = [&](float angle) {
    const float m = 0.5f * std::sin(angle);
    return Point3{GX + 0.5f * std::cos(angle), m * 0.0f + GY - slot.Height * 1.0f,
                  m * 1.0f + GZ + slot.Height * 0.0f};
  };
  const Point3 n0 = nucleus(0.25f * kTurn), n1 = nucleus(slot.Angle);
  const float speed = 0.1f;
  const CometParticle& p0 = comets->Particles[4];  // slot 2's particles are 4 and 5
  const CometParticle& p1 = comets->Particles[5];
  EXPECT_FLOAT_EQ(p0.VX, speed * CosTable[100] * SinTable[250] * aspect);
  EXPECT_FLOAT_EQ(p0.VY, speed * SinTable[100] * SinTable[250]);
  EXPECT_FLOAT_EQ(p0.VZ, speed * CosTable[250]);
  EXPECT_NEAR(p0.X, n0.x + 2 * p0.VX, 1e-6f);  // emitted one step out, then moved once
  EXPECT_NEAR(p0.Y, n0.y + 2 * p0.VY, 1e-6f);
  EXPECT_NEAR(p0.Z, n0.z + 2 * p0.VZ, 1e-6f);
  EXPECT_EQ(p0.Age, 2);
  EXPECT_FLOAT_EQ(p1.VX, speed * CosTable[300] * SinTable[600] * aspect);
  EXPECT_FLOAT_EQ(p1.VY, speed * SinTable[300] * SinTable[600]);
  EXPECT_NEAR(p1.X, n1.x + p1.VX, 1e-6f);  // emitted again at the turned nucleus
  EXPECT_NEAR(p1.Z, n1.z + p1.VZ, 1e-6f);
  EXPECT_EQ(p1.Age, 0);
  EXPECT_TRUE(p1.Alive);
}

// A dying star's last frame: its galaxy (one draw, or two), InitStar's four draws, then the
// nova chance; a visiting frame then draws the comet slot and chance; the frame ends with
// the pick draw. One star, trail length 1, every rate 0.
class RebirthDrawOrderTest : public DrawOrderTest {
 protected:
  RebirthDrawOrderTest() : scene(std::make_unique<GalaxyScene>()) {
    for (int16_t i : {4, 5}) {
      GalaxyType& t = world.types[static_cast<std::size_t>(i)];
      t.Radius = i == 4 ? 1.0f : 2.0f;  // tells the chosen galaxy by the orbit
      t.RadiusExp = 2.0f;
      t.Profile = ProfileConical;
      t.HeightExp = 1.0f;
      t.GHW_Ratio = 0.5f;
      t.Rotation = 0.001f;
      t.NewFreq = 0;
      t.NovaFreq = 0.2f;
      t.NovaFrames = 40;
      t.NovaExtMult = 0.075f;
      t.NewFrames = 10;
      t.NewExtMult = 0.25f;
    }
    world.universe.NewFreq = 0;
    world.universe.NewPctStEx = 0.4f;
    world.universe.GPCtrl = 1;
    scene->Allocate(2, 1, 1);
    for (int g = 0; g < 2; ++g) {
      GalaxyState& gs = scene->Galaxies[static_cast<std::size_t>(g)];
      gs.TypeIndex = static_cast<int16_t>(4 + g);
      gs.GZ = 5.0f;
      gs.CosTilt = 1.0f;
    }
    scene->Comets.SelectCometType(4, world.types);
    scene->Comets.CometSlotCount = 0;  // the comet draws still happen, no slot runs
  }
  std::unique_ptr<GalaxyScene> scene;
};

TEST_F(RebirthDrawOrderTest, GalaxyThenPlacementThenNovaChance) {
  struct Case {
    const char* what;
    bool visiting;
    int16_t controlPoint, current;
    float fraction;  // Ease = (1 + cos(pi x fraction)) / 2
    std::vector<float> galaxyDraws;
    float novaDraw;
    int16_t galaxy;
    bool nova;
  };
  const Case cases[] = {
      {"between galaxies", false, 0, 0, 0.0f, {0.75f}, 0.1f, 1, true},
      {"between galaxies, a flare", false, 0, 0, 0.0f, {0.25f}, 0.3f, 0, false},
      {"leaving galaxy 0 for 1, below Ease", true, 1, 1, 0.5f, {0.4f}, 0.1f, 0, true},
      {"leaving galaxy 0 for 1, above Ease", true, 1, 1, 0.5f, {0.6f}, 0.1f, 1, true},
      {"visiting, in the visited share", true, 2, 1, 0.0f, {0.3f}, 0.5f, 1, false},
      {"visiting, anywhere", true, 2, 1, 0.0f, {0.7f, 0.2f}, 0.5f, 0, false},
      {"approaching galaxy 0", true, 1, 0, 0.0f, {0.9f, 0.6f}, 0.19f, 1, true},
  };
  for (const Case& c : cases) {
    StarState& s = scene->Stars[0];
    s = StarState{};
    s.RebirthLeft = 1;
    std::vector<float> draws = c.galaxyDraws;
    draws.insert(draws.end(), {0.5f, 0.8f, 0.6f, 0.25f, c.novaDraw});
    if (c.visiting) draws.insert(draws.end(), {0.5f, 0.5f});  // comet slot and chance
    draws.push_back(0.5f);  // the pick
    ScriptedRandom script(world.rnd, draws);
    FrameControl control;
    control.Visiting = c.visiting;
    control.ControlPoint = c.controlPoint;
    control.CurrentGalaxy = c.current;
    control.SegmentFraction = c.fraction;
    AnimateGalaxyFrame(world.ctx, *scene, control);
    EXPECT_EQ(script.Drawn(), draws.size()) << c.what;
    EXPECT_EQ(s.GalaxyIndex, c.galaxy) << c.what;
    const GalaxyType& t = world.types[static_cast<std::size_t>(4 + c.galaxy)];
    EXPECT_FLOAT_EQ(s.Orbit, t.Radius * 0.25f) << c.what;
    EXPECT_FLOAT_EQ(s.Angle, 0.25f * kTurn) << c.what << ": not turned in its rebirth frame";
    EXPECT_EQ(s.NovaLeft, c.nova ? 40 : 0) << c.what;
    EXPECT_EQ(s.FlareLeft, c.nova ? 0 : 10) << c.what;
    EXPECT_EQ(s.EffectLength, c.nova ? 40 : 10) << c.what;
    EXPECT_FLOAT_EQ(s.EffectScale, c.nova ? 0.075f : 0.25f) << c.what;
  }
}

// Picking: floor(h / 100) picks, one more when Rnd x 100 < h mod 100; each pick Int(Rnd x N).
TEST_F(DrawOrderTest, PicksDrawTheExtraChanceThenOneStarEach) {
  auto scene = std::make_unique<GalaxyScene>();
  scene->Allocate(1, 4, 1);
  scene->Galaxies[0].GZ = 5.0f;
  scene->Galaxies[0].CosTilt = 1.0f;
  for (auto& s : scene->Stars) {
    s.Orbit = 0.1f;
    s.Age = 10;  // old enough to be picked
  }
  world.universe.NewFreq = 250;
  struct Case { std::vector<float> draws; std::vector<int> picked; };
  const Case cases[] = {
      {{0.49f, 0.0f, 0.5f, 0.99f}, {0, 2, 3}},  // 49 < 50: three picks
      {{0.5f, 0.3f, 0.3f}, {1}},                // 50 is not below 50: two picks, both star 1
  };
  for (const Case& c : cases) {
    for (auto& s : scene->Stars) s.RebirthLeft = 0;
    ScriptedRandom script(world.rnd, c.draws);
    AnimateGalaxyFrame(world.ctx, *scene, FrameControl{});
    EXPECT_EQ(script.Drawn(), c.draws.size());
    std::vector<int> picked;
    for (int i = 0; i < 4; ++i) {
      if (scene->Stars[static_cast<std::size_t>(i)].RebirthLeft > 0) picked.push_back(i);
    }
    EXPECT_EQ(picked, c.picked);
  }
}

}  // namespace
}  // namespace vortisma
