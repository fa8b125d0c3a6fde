/*
 * Checks the random points for spheres, balls, shells and whole universes by their distance from
 * the centre rather than by exact coordinates. Each test gets a new fixture, so its generator
 * starts from the same seed and the results repeat from run to run. Where two results must match,
 * two generators in the same state are used side by side.
 */
#include "engine/RandomPoints.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ProfileHeight.h"
#include "support/EngineWorld.h"

namespace vortisma {
namespace {

float Length(const Point3& p) { return std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z); }

class RandomPointsTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::BuildTablesOnce(); }
  Random rnd{17};
};

TEST_F(RandomPointsTest, SpherePointsLieAtTheDistance) {
  for (int i = 0; i < 1000; ++i) {
    const Point3 p = SpherePoint(rnd, 1.0f, 3.0f);
    ASSERT_NEAR(Length(p), 3.0f, 1e-5f);
  }
}

TEST_F(RandomPointsTest, TheAspectRatioScalesXOnly) {
  // Equal seeds keep the pairs comparable only while both calls draw the same amount of numbers,
  // whatever the aspect ratio.
  Random a(5), b(5);
  for (int i = 0; i < 100; ++i) {
    const Point3 wide = SpherePoint(a, 0.5f, 2.0f), square = SpherePoint(b, 1.0f, 2.0f);
    ASSERT_FLOAT_EQ(wide.x, square.x * 0.5f);
    ASSERT_EQ(wide.y, square.y);
    ASSERT_EQ(wide.z, square.z);
  }
}

TEST_F(RandomPointsTest, UniversePointsWithFullSymmetryLieOnTheRing) {
  UniverseSettings u;
  u.Symetry = 1.0f;
  u.HWRatio = 0.75f;
  u.Profile = ProfileConical;  // at the ring (rho = d) the conical height is 0
  for (int i = 0; i < 500; ++i) {
    const Point3 p = UniversePoint(rnd, 1.0f, u, 4.0f);
    ASSERT_NEAR(std::hypot(p.x, p.z), 4.0f, 1e-5f);
    ASSERT_EQ(p.y, 0.0f);
  }
  u.Profile = ProfileSpherical;  // a shell instead, flattened along y by HWRatio
  for (int i = 0; i < 500; ++i) {
    Point3 p = UniversePoint(rnd, 1.0f, u, 4.0f);
    // Undoes the flattening, so that the plain distance can be tested again.
    p.y /= u.HWRatio;
    ASSERT_NEAR(Length(p), 4.0f, 1e-5f);
  }
}

TEST_F(RandomPointsTest, UniversePointsStayInsideTheirVolume) {
  UniverseSettings u;
  u.Symetry = 0.25f;
  u.HWRatio = 0.5f;
  u.Profile = ProfileStandard;
  for (int i = 0; i < 1000; ++i) {
    const Point3 p = UniversePoint(rnd, 1.0f, u, 4.0f);
    const float rho = std::hypot(p.x, p.z);
    // The inner limit is Symetry x distance = 0.25 x 4 = 1, and the height limit is HWRatio x
    // distance = 2.
    ASSERT_GE(rho, 1.0f - 1e-5f);
    ASSERT_LE(rho, 4.0f + 1e-5f);
    ASSERT_LE(std::fabs(p.y), 0.5f * 4.0f + 1e-5f);
  }
}

TEST_F(RandomPointsTest, BallPointsFillTheBall) {
  int outer = 0;
  for (int i = 0; i < 4000; ++i) {
    const float l = Length(BallPoint(rnd, 2.0f));
    ASSERT_LE(l, 2.0f + 1e-6f);
    // Volume grows with the cube of the radius, so half of it lies beyond 2 x cbrt(0.5) = 1.587.
    // Evenly drawn radii would put only about 825 of the 4000 points there instead of about 2000.
    outer += l > 2.0f * std::cbrt(0.5f);  // the outer shell holding half the volume
  }
  EXPECT_NEAR(outer, 2000, 150);
  EXPECT_EQ(Length(BallPoint(rnd, 0.0f)), 0.0f);
  EXPECT_LE(Length(BallPoint(rnd, -1.0f)), 1.0f);  // taken by its size, and it returns
}

TEST_F(RandomPointsTest, ShellPointsMoveTowardsTheSurface) {
  for (int i = 0; i < 500; ++i) {
    ASSERT_NEAR(Length(ShellPoint(rnd, 1.0f, 3.0f, 1.0f)), 3.0f, 1e-5f);
    // The copy lets BallPoint repeat the draws ShellPoint is about to make. With factor 0.5 the
    // point moves halfway to the surface: a ball point at 2 ends at 0.5 x 3 + 0.5 x 2 = 2.5.
    Random probe = rnd;
    const float ball = Length(BallPoint(probe, 3.0f));
    const float half = Length(ShellPoint(rnd, 1.0f, 3.0f, 0.5f));
    ASSERT_NEAR(half, 0.5f * 3.0f + 0.5f * ball, 1e-5f);
  }
  const Point3 centre = ShellPoint(rnd, 1.0f, 0.0f, 1.0f);
  EXPECT_EQ(Length(centre), 0.0f);
}

}  // namespace
}  // namespace vortisma
