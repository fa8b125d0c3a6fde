/*
 * Checks the height that each disk profile gives a star at radius r in a galaxy of radius R. The
 * tests go through a helper that strips the random sign, so they can compare plain sizes, and that
 * checks the sign and the use of the generator on every call. Only the zero-radius check calls the
 * function directly.
 */
#include "engine/ProfileHeight.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vortisma {
namespace {

// The height's size, and a check that its sign is the one the drawn number gives.
float HeightSize(Random& rnd, int16_t profile, float r, float R) {
  // The copy starts in the same state as rnd and so predicts the number the height will use.
  // Comparing the next number of both afterwards shows that one draw was used, even for a flat
  // profile; it also leaves rnd two numbers further on.
  Random probe = rnd;
  const float drawn = probe.Next();
  const float h = ProfileHeight(rnd, profile, r, R);
  if (h != 0.0f) {
    EXPECT_EQ(h > 0.0f, drawn > 0.5f) << "profile " << profile << " r " << r;
  }
  EXPECT_EQ(rnd.Next(), probe.Next()) << "exactly one number drawn";
  return std::fabs(h);
}

TEST(ProfileHeight, AtTheCoreTheHalfRadiusAndTheRim) {
  struct Case { int16_t profile; float core, half, rim; };  // in units of R
  // The round profiles come from a circle: at half radius 0.8660254 is sqrt(1 - 0.5^2), and
  // 0.1339746 is 1 minus that.
  const Case cases[] = {
      {ProfileStandard, 1.0f, 0.4f, 0.0f},
      {ProfileTopLike, 1.0f, 0.2884615f, 0.0f},
      {ProfileSpherical, 1.0f, 0.8660254f, 0.0f},
      {ProfileConical, 1.0f, 0.5f, 0.0f},
      {ProfileHyperbolic, 1.0f, 0.1339746f, 0.0f},
      {ProfileOuterHyperbolic, 0.0f, 0.1339746f, 1.0f},
      {ProfileInnerHyperbolic, 0.0f, 0.8660254f, 1.0f},
      {7, 0.0f, 0.0f, 0.0f},  // no such profile: a flat disk
      {-1, 0.0f, 0.0f, 0.0f},
  };
  Random rnd(3);
  // Two radii show that the height grows in proportion to R; the tolerance grows with it.
  for (const float R : {2.5f, 99.99f}) {
    for (const auto& c : cases) {
      EXPECT_NEAR(HeightSize(rnd, c.profile, 0.0f, R), c.core * R, 2e-4f * R) << c.profile;
      EXPECT_NEAR(HeightSize(rnd, c.profile, R / 2, R), c.half * R, 2e-4f * R) << c.profile;
      EXPECT_NEAR(HeightSize(rnd, c.profile, R, R), c.rim * R, 2e-4f * R) << c.profile;
    }
  }
}

TEST(ProfileHeight, TheStandardArcsMeetWhereTheyChange) {
  Random rnd(5);
  const float R = 10.0f;
  // The closest floats on either side of R / 2, so each one takes a different arc; both must give
  // 0.4 x 10 = 4.
  const float below = std::nextafter(R / 2, 0.0f), above = std::nextafter(R / 2, R);
  EXPECT_NEAR(HeightSize(rnd, ProfileStandard, below, R), 4.0f, 1e-4f);
  EXPECT_NEAR(HeightSize(rnd, ProfileStandard, above, R), 4.0f, 1e-4f);
  // the core cap and the dip meet at 0.7 x R to within 0.0003 x R
  const float q1 = HeightSize(rnd, ProfileStandard, R / 4, R);
  const float q2 = HeightSize(rnd, ProfileStandard, std::nextafter(R / 4, R), R);
  EXPECT_NEAR(q1, 7.0f, 3e-3f);
  EXPECT_NEAR(q2, 7.0f, 3e-3f);
  EXPECT_NEAR(HeightSize(rnd, ProfileTopLike, 0.1f * R, R), 7.5f, 1e-3f);
  EXPECT_NEAR(HeightSize(rnd, ProfileTopLike, 0.75f * R, R), 2.5f, 1e-3f);
}

TEST(ProfileHeight, BeyondTheRimOrWithoutARadiusThereIsNoHeight) {
  Random rnd(9);
  const float R = 2.5f;
  const float out = R * 1.0001f;
  for (int16_t p : {ProfileStandard, ProfileTopLike, ProfileSpherical, ProfileOuterHyperbolic}) {
    EXPECT_EQ(HeightSize(rnd, p, out, R), 0.0f) << p;
  }
  for (int16_t p = 0; p <= 6; ++p) {
    // With R = 0 a plain r / R would be 0 / 0. A NaN equals nothing, so it would fail this
    // comparison.
    const float h = ProfileHeight(rnd, p, 0.0f, 0.0f);
    EXPECT_EQ(h, 0.0f) << p;
  }
}

}  // namespace
}  // namespace vortisma
