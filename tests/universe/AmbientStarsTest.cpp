/*
 * Steps small groups of ambient stars one frame at a time and checks their motion, projection,
 * colour, age and rebirth. The tests share a fixture: they fill stars, describe a frame in an
 * AmbientStep and call Step, then read the stars and the recorded pixel calls. A persist of 1
 * keeps everybody alive and 0 has everybody reborn, which separates motion from rebirth; values
 * between are tested with scripted draws and by counting.
 */
#include "universe/AmbientStars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/LookupTables.h"
#include "engine/RandomPoints.h"
#include "support/EngineWorld.h"
#include "support/RecordingSurface.h"
#include "support/ScriptedRandom.h"

namespace vortisma {
namespace {

using testing::EngineWorld;
using testing::RecordingSurface;

class AmbientStarsTest : public ::testing::Test {
 protected:
  AmbientStarsTest() : surface(200, 100), world(surface, 6) {}  // centre (100, 50)

  // Drops the recorded calls first, so calls[0] and calls.back() belong to this frame alone; the
  // picture is not cleared here, so pixels left lit by earlier frames still count.
  void Step(const AmbientStep& step) {
    surface.calls.clear();
    StepAmbientStars(world.ctx, stars, step);
  }

  static AmbientStep Living(float ageStep = 0.3f) {
    AmbientStep s;
    s.persist = 1.0f;  // Rnd is always below 1: nobody is reborn
    s.ageStep = ageStep;
    s.radius = 5.0f;
    return s;
  }

  RecordingSurface surface;
  EngineWorld world;
  std::vector<AmbientStar> stars;
};

TEST_F(AmbientStarsTest, LivingStarsMoveAndAreDrawnWhereTheyProject) {
  AmbientStar s;
  s.z = 1.0f;
  s.vx = 0.1f;
  s.vz = 1.0f;
  stars = {s};
  Step(Living());
  EXPECT_EQ(stars[0].x, 0.1f);
  EXPECT_EQ(stars[0].z, 2.0f);
  EXPECT_EQ(stars[0].screenX, 105);  // 0.1 / 2 x 100 + 100
  EXPECT_EQ(stars[0].screenY, 50);
  ASSERT_EQ(surface.calls.size(), 2u);
  EXPECT_EQ(surface.calls[0], (testing::PixelCall{0, 0, 0}));  // erases its last point first
  EXPECT_EQ(surface.calls[1], (testing::PixelCall{105, 50, ColorRamp[0]}));
  // The star is now at x 0.2 and z 3, which projects to about 106.7, another column than 105. One
  // lit pixel therefore means that the old one was blanked, not drawn over.
  Step(Living());
  EXPECT_EQ(surface.calls[0], (testing::PixelCall{105, 50, 0}));
  EXPECT_EQ(surface.picture.CountLit(), 1);
}

TEST_F(AmbientStarsTest, TheColourFollowsTheAge) {
  struct Case { float age; int ramp; };
  // Halves round to the even index (2.5 to 2, 3.5 to 4), and the index stops at 99, since 99.6
  // would round to 100.
  const Case cases[] = {{0.0f, 0},   {2.5f, 2},   {3.5f, 4},    {42.4f, 42},
                        {99.4f, 99}, {99.6f, 99}, {100.0f, 99}, {1e9f, 99}};
  for (const auto& c : cases) {
    AmbientStar s;
    s.z = 1.0f;
    s.age = c.age;
    stars = {s};
    Step(Living(0.0f));
    EXPECT_EQ(surface.calls.back().colour, ColorRamp[c.ramp]) << "age " << c.age;
  }
}

TEST_F(AmbientStarsTest, WithoutAnAgeStepStarsStayWhiteAndOtherwiseTheyAge) {
  stars.assign(10, AmbientStar{0, 0, 1.0f});
  for (int f = 0; f < 50; ++f) Step(Living(0.0f));
  for (const auto& s : stars) EXPECT_EQ(s.age, 0.0f);
  EXPECT_EQ(surface.calls.back().colour, ColorRamp[0]);
  for (int f = 0; f < 10; ++f) Step(Living(0.5f));
  for (const auto& s : stars) EXPECT_EQ(s.age, 5.0f);
}

TEST_F(AmbientStarsTest, StarsBehindTheEyeMoveButKeepTheirScreenPoint) {
  AmbientStar s;
  // 0.5 - 0.5 puts the star exactly at depth 0, the edge case where projecting would divide by
  // zero.
  s.z = 0.5f;
  s.vz = -0.5f;
  s.screenX = 7;
  s.screenY = 8;
  stars = {s};
  Step(Living());
  EXPECT_EQ(stars[0].z, 0.0f);
  EXPECT_EQ(stars[0].screenX, 7);
  EXPECT_EQ(stars[0].screenY, 8);
  EXPECT_EQ(surface.LitCalls(), 0);
}

TEST_F(AmbientStarsTest, RebornStarsGetTheVelocityOfTheirMode) {
  for (const int16_t mode : {int16_t{AmbientExpanding}, int16_t{AmbientTouring}, int16_t{7}}) {
    stars.assign(50, AmbientStar{});
    for (auto& s : stars) s.vx = s.vy = s.vz = 9.0f;  // what a kept velocity looks like
    AmbientStep step;
    step.persist = 0.0f;  // everybody is reborn
    step.shell = 1.0f;    // on the sphere
    step.radius = 4.0f;
    step.speed = 0.2f;
    step.zOffset = 25.0f;
    step.ageStep = 0.3f;
    step.dx = 0.01f;
    step.dy = -0.02f;
    step.dz = 0.03f;
    step.mode = mode;
    Step(step);
    EXPECT_EQ(surface.LitCalls(), 0) << "reborn stars are drawn from the next frame on";
    const float aspect = world.view.AspectRatio;
    for (const auto& s : stars) {
      const float x = s.x / aspect, z = s.z - 25.0f;
      ASSERT_NEAR(std::sqrt(x * x + s.y * s.y + z * z), 4.0f, 1e-4f);
      EXPECT_FLOAT_EQ(s.age, 0.3f);
      if (mode == AmbientExpanding) {
        // s.x already contains the aspect factor from its placement, so vx carries it twice while
        // vy and vz have none.
        EXPECT_FLOAT_EQ(s.vx, 0.2f * (s.x / 4.0f) * aspect);
        EXPECT_FLOAT_EQ(s.vy, 0.2f * (s.y / 4.0f));
        EXPECT_NEAR(s.vz, 0.2f * (z / 4.0f), 1e-6f);  // z came back through the offset
      } else if (mode == AmbientTouring) {
        EXPECT_EQ(s.vx, 0.01f);
        EXPECT_EQ(s.vy, -0.02f);
        EXPECT_EQ(s.vz, 0.03f);
      } else {
        EXPECT_EQ(s.vx, 9.0f);
      }
    }
  }
}

// Each star draws its persistence chance; one that is reborn then draws its ShellPoint before
// the next star draws. Star 0 is reborn at the ball point (1, -1, 0.5) of radius 2 pushed
// half-way to the sphere; star 1 lives on.
TEST_F(AmbientStarsTest, ARebirthDrawsItsShellPointBeforeTheNextStar) {
  const float aspect = world.view.AspectRatio;
  // The ball point has length sqrt(1 + 1 + 0.25) = 1.5, so k is 2/3 and each coordinate grows by
  // 2/3 + 0.5 = 7/6. The new length is 1.75, half-way from 1.5 to the radius 2; the aspect ratio
  // then scales x only.
  const float k = 2.0f / 1.5f * 0.5f;  // R / length x t
  const Point3 at{(1.0f * k + 0.5f * 1.0f) * aspect, -1.0f * k + 0.5f * -1.0f, 0.5f * k + 0.5f * 0.5f};
  struct Case { int16_t mode; Point3 velocity; };
  const Case cases[] = {
      {AmbientExpanding, {0.3f * (at.x / 2.0f) * aspect, 0.3f * (at.y / 2.0f), 0.3f * (at.z / 2.0f)}},
      {AmbientTouring, {0.01f, -0.02f, 0.03f}},
      {5, {9.0f, 9.0f, 9.0f}},  // any other mode keeps the velocity
  };
  for (const Case& c : cases) {
    stars.assign(2, AmbientStar{0, 0, 3.0f, 9.0f, 9.0f, 9.0f});
    AmbientStep step;
    step.persist = 0.5f;
    step.shell = 0.5f;
    step.radius = 2.0f;
    step.speed = 0.3f;
    step.zOffset = 25.0f;
    step.ageStep = 0.25f;
    step.dx = 0.01f;
    step.dy = -0.02f;
    step.dz = 0.03f;
    step.mode = c.mode;
    // 0.9 is not below the persist of 0.5, so star 0 is reborn; 0.75, 0.25 and 0.625 become 1, -1
    // and 0.5 through (2r - 1) x 2; 0.1 keeps star 1 alive. Left() catches fewer than five draws,
    // the destructor more.
    testing::ScriptedRandom rnd(world.rnd, {0.9f, 0.75f, 0.25f, 0.625f, 0.1f});
    Step(step);
    EXPECT_EQ(rnd.Left(), 0u);
    const AmbientStar& s = stars[0];
    EXPECT_FLOAT_EQ(s.x, at.x);
    EXPECT_FLOAT_EQ(s.y, at.y);
    EXPECT_FLOAT_EQ(s.z, at.z + 25.0f);
    EXPECT_FLOAT_EQ(s.vx, c.velocity.x) << "mode " << c.mode;
    EXPECT_FLOAT_EQ(s.vy, c.velocity.y) << "mode " << c.mode;
    EXPECT_FLOAT_EQ(s.vz, c.velocity.z) << "mode " << c.mode;
    EXPECT_EQ(s.age, 0.25f);
    EXPECT_EQ(stars[1].z, 12.0f) << "lived on: moved by its velocity";
  }
}

TEST_F(AmbientStarsTest, PersistenceIsTheChanceOfLivingOn) {
  stars.assign(2000, AmbientStar{0, 0, 3.0f});
  AmbientStep step = Living();
  step.persist = 0.9f;
  step.mode = AmbientTouring;  // reborn at rest
  Step(step);
  int reborn = 0;
  // Survivors also end at one age step, but without a velocity they keep z at exactly 3, so the
  // depth tells the reborn apart.
  for (const auto& s : stars) reborn += s.age == step.ageStep && s.z != 3.0f;
  // 200 of 2000 are expected, with a standard deviation of about 13.4 (the root of 2000 x 0.1 x
  // 0.9), so 45 allows a little over three deviations.
  EXPECT_NEAR(reborn, 200, 45);
  // A touring star reborn with the camera at rest stays where it was reborn.
  AmbientStar kept{};
  for (const auto& s : stars) {
    if (s.z != 3.0f) {
      kept = s;
      break;
    }
  }
  EXPECT_EQ(kept.vx, 0.0f);
  EXPECT_EQ(kept.vz, 0.0f);
}

}  // namespace
}  // namespace vortisma
