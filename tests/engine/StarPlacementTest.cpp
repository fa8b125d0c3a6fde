#include "engine/StarPlacement.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/LookupTables.h"
#include "engine/ProfileHeight.h"
#include "support/EngineWorld.h"
#include "support/RecordingSurface.h"

namespace vortisma {
namespace {

using testing::EngineWorld;

class InitStarTest : public ::testing::Test {
 protected:
  InitStarTest() : surface(64, 64), world(surface, 11) {}

  // A type in engine units whose stars all sit on the rim circle of radius 1 in the plane,
  // turning one radian per frame.
  GalaxyType& RimType() {
    GalaxyType& t = world.types[2];
    t.Radius = 1.0f;
    t.RadiusExp = 0.0f;  // Rnd^0 = 1: r = Radius
    t.Profile = 7;       // flat: h = 0
    t.HeightExp = 1.0f;
    t.GHW_Ratio = 1.0f;
    t.Rotation = 1.0f / 6.2831855f;
    return t;
  }

  StarState Init(float hue, uint32_t previousColour = 0x0A0B0C) {
    StarState s;
    s.Color = previousColour;
    s.Age = 77;
    s.RebirthLeft = 3;
    s.FlareLeft = 4;
    s.NovaLeft = 5;
    s.GalaxyIndex = 9;
    InitStar(world.ctx, 2, hue, s);
    return s;
  }

  testing::RecordingSurface surface;
  EngineWorld world;
};

TEST_F(InitStarTest, PlacesTurnsAndResetsTheStar) {
  RimType();
  const StarState s = Init(30.0f);
  EXPECT_FLOAT_EQ(s.Orbit, 1.0f);
  EXPECT_EQ(s.Height, 0.0f);
  EXPECT_NEAR(s.AngularStep, 1.0f, 1e-6f);
  EXPECT_GE(s.Angle, 0.0f);
  EXPECT_LT(s.Angle, 6.2831855f);
  EXPECT_EQ(s.Age, 0);
  EXPECT_EQ(s.RebirthLeft, 0);
  EXPECT_EQ(s.FlareLeft, 0);
  EXPECT_EQ(s.NovaLeft, 0);
  EXPECT_EQ(s.GalaxyIndex, 9);  // the caller's business
}

TEST_F(InitStarTest, ColourRulesOnTheRim) {
  struct Case { int16_t rule; float colorMult, hue; int expectedHue; };
  const Case cases[] = {
      {HueByRotation, 10.0f, 30.0f, 130},      // 30 + 10 x 1 x 10
      {HueByRotation, 40.0f, 300.0f, 340},     // 300 + 400 = 700 wraps to 340
      {HueByRotationRoot, 1.6f, 30.0f, 70},    // 30 + sqrt(1.6 x 1 x 1000)
      {HueByCoreDistance, 100.0f, 55.0f, 55},  // on the rim the offset is 0
      {HueByCoreDistanceSquared, 100.0f, 55.0f, 55},
  };
  for (const auto& c : cases) {
    GalaxyType& t = RimType();
    t.ColorComp = c.rule;
    t.ColorMult = c.colorMult;
    EXPECT_EQ(Init(c.hue).Color, HueTable[c.expectedHue]) << "rule " << c.rule;
  }
}

TEST_F(InitStarTest, ColourRulesOffThePlane) {
  // Stars on the rim at height +-R (outer-hyperbolic profile): sqrt(r^2 + h^2) / R = sqrt 2.
  struct Case { int16_t rule; float hue; int expectedHue; };
  const Case cases[] = {
      {HueByCoreDistance, 200.0f, 159},        // 200 - 41.42
      {HueByCoreDistance, 10.0f, 329},         // 10 - 41.42 = -31.42: -31 brought onto the wheel
      {HueByCoreDistanceSquared, 10.0f, 27},   // 10 + 0.1716 x 100
  };
  for (const auto& c : cases) {
    GalaxyType& t = RimType();
    t.Profile = ProfileOuterHyperbolic;
    t.HeightExp = 0.0f;
    t.ColorComp = c.rule;
    t.ColorMult = 100.0f;
    const StarState s = Init(c.hue);
    ASSERT_NEAR(std::fabs(s.Height), 1.0f, 1e-6f);
    EXPECT_EQ(s.Color, HueTable[c.expectedHue]) << "rule " << c.rule << " hue " << c.hue;
  }
}

TEST_F(InitStarTest, AStarAtTheCoreOfTheDefaultTypeWithHue240) {
  // ColorMult 2000 is 200 in engine units: 240 + (1 - ~0)^2 x 200 = 440 -> HueTable(80).
  GalaxyType& t = world.types[2];
  t = testing::DefaultGalaxyType();
  t.Radius = 2.5f;
  t.ColorMult = 200.0f;
  t.Rotation = 0.0004f;
  t.RadiusExp = 99.9f;  // crowds the stars into the core
  t.Profile = 7;
  const StarState s = Init(240.0f);
  ASSERT_LT(std::hypot(s.Orbit, s.Height) / t.Radius, 1e-3f);
  EXPECT_EQ(s.Color, HueTable[80]);
}

TEST_F(InitStarTest, BlackStarsAndOverflowingHues) {
  GalaxyType& t = RimType();
  t.ColorComp = HueBlack;
  EXPECT_EQ(Init(120.0f).Color, 0u);

  // A star at the very core (r = 1e-9) turning fast: the hue angle is far beyond 32 bits
  // and the star keeps the colour it had.
  t.ColorComp = HueByRotation;
  t.Radius = 0.0f;
  t.Rotation = 10.0f;
  t.ColorMult = 999.9f;
  const StarState s = Init(120.0f, 0x00ABCDEF);
  EXPECT_GT(s.AngularStep, 1e9f);
  EXPECT_EQ(s.Color, 0x00ABCDEFu);
}

TEST(PlaceGalaxyStar, StaysWithinTheProfileAndDrawsThreeNumbers) {
  FrameBuffer surface(8, 8);
  EngineWorld world(surface, 21);
  GalaxyType& t = world.types[0];
  t.Radius = 2.5f;
  t.Profile = ProfileSpherical;
  t.RadiusExp = 1.5f;
  t.HeightExp = 2.5f;
  t.GHW_Ratio = 0.75f;
  for (int i = 0; i < 2000; ++i) {
    Random probe = world.rnd;
    const OrbitPlace p = PlaceGalaxyStar(world.ctx, 0);
    ASSERT_GT(p.r, 0.0f);
    ASSERT_LE(p.r, 2.5f);
    ASSERT_LE(std::fabs(p.h), 0.75f * std::sqrt(2.5f * 2.5f - p.r * p.r) + 1e-5f);
    for (int k = 0; k < 3; ++k) probe.Next();
    ASSERT_EQ(probe.Next(), world.rnd.Next());
  }
}

}  // namespace
}  // namespace vortisma
