/*
 * Flies the credits' stars through hundreds of frames, with callbacks standing in for the screen,
 * and checks their drawing, bounds and rebirth. Start comes first, because it draws the dots that
 * the first Frame erases. Frame then reports two dots for a star, the old place before the new
 * one, and the tests compare these with the field's own coordinates.
 */
#include "engine/CreditsStarField.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace vortisma {
namespace {

TEST(CreditsStarField, StarCountAndSpeedAreClamped) {
  struct Case { int16_t stars; float speed; int count; float clampedSpeed; };
  // The count is the clamped number of stars plus one: 5 is raised to 10 and gives 11, 500 is cut
  // to 200 and gives 201. Speeds are held within 0.0025 and 0.25.
  const Case cases[] = {
      {5, 0.006f, 11, 0.006f}, {500, 0.006f, 201, 0.006f}, {100, 0.001f, 101, 0.0025f}, {10, 1.0f, 11, 0.25f},
      {200, 0.25f, 201, 0.25f},
  };
  for (const Case& c : cases) {
    const CreditsStarField field(c.stars, c.speed);
    EXPECT_EQ(field.StarCount(), c.count) << c.stars;
    EXPECT_FLOAT_EQ(field.Speed(), c.clampedSpeed) << c.speed;
  }
}

// The dots standing on the screen when each dot toggles what is there (exclusive or).
using DotKey = std::tuple<float, float, int16_t>;

TEST(CreditsStarField, EveryFrameErasesEachStarWhereItWasDrawn) {
  CreditsStarField field(40, 0.03f);
  Random rnd(7);
  std::map<DotKey, int> toggles;
  // A dot vanishes only when the erasing call repeats place and width exactly; the slightest
  // difference leaves two entries at 1.
  const CreditsStarField::Dot dot = [&](float x, float y, int16_t w) { toggles[{x, y, w}] ^= 1; };
  field.Start(rnd, dot);
  for (int frame = 0; frame < 300; ++frame) field.Frame(rnd, dot);

  std::map<DotKey, int> expected;
  for (int i = 0; i < field.StarCount(); ++i) {
    // Toggled as well, since two stars with the same place and width cancel each other out.
    expected[{field.SX[i], field.SY[i], StarDotWidth(field.Z[i])}] ^= 1;
  }
  std::erase_if(toggles, [](const auto& kv) { return kv.second == 0; });
  std::erase_if(expected, [](const auto& kv) { return kv.second == 0; });
  EXPECT_EQ(toggles, expected);
}

TEST(CreditsStarField, StarsStayInTheFieldAndGrowAsTheyApproach) {
  CreditsStarField field(200, 0.01f);
  Random rnd(3);
  field.Start(rnd, [](float, float, int16_t w) { EXPECT_EQ(w, 1); });
  for (int frame = 0; frame < 500; ++frame) {
    field.Frame(rnd, [](float x, float y, int16_t w) {
      EXPECT_GE(x, -1.0f);
      EXPECT_LE(x, 1.0f);
      EXPECT_GE(y, -1.0f);
      EXPECT_LE(y, 1.0f);
      EXPECT_GE(w, 1);
      EXPECT_LE(w, 50);
    });
  }
  for (int i = 0; i < field.StarCount(); ++i) {
    EXPECT_FLOAT_EQ(field.SX[i], field.X[i] / field.Z[i]);
    EXPECT_GE(field.Z[i], 0.02f);
  }
}

TEST(CreditsStarField, AStarAtTheCentreFliesUntilItsDepthFallsBelowTwoHundredths) {
  CreditsStarField field(10, 0.0025f);
  Random rnd(5);
  field.Start(rnd, [](float, float, int16_t) {});
  // At the centre X / Z stays 0 at any depth, so the star cannot leave by the sides and only its
  // depth ends the flight.
  field.X[0] = field.Y[0] = field.SX[0] = field.SY[0] = 0.0f;
  float lastDepth = 1.0f;
  int16_t lastWidth = 1;
  int frames = 0;
  for (bool reborn = false; !reborn && frames < 1000; ++frames) {
    int dots = 0;
    field.Frame(rnd, [&](float, float, int16_t w) {
      if (dots++ != 1) return;  // star 0 drawn at its new place
      if (field.Z[0] == 1.0f) {
        reborn = true;
      } else {
        lastDepth = field.Z[0];
        lastWidth = w;
      }
    });
  }
  // From depth 1 to 0.02 it takes 0.98 / 0.0025 = 392 steps, so the rebirth falls at about frame
  // 393, give or take float rounding.
  EXPECT_GT(frames, 390);
  EXPECT_LT(frames, 1000);
  // Reborn on the frame that would have brought it below 0.02, by then about 50 pixels wide.
  EXPECT_GE(lastDepth, 0.02f);
  EXPECT_LT(lastDepth - 0.0025f, 0.02f);
  EXPECT_EQ(lastWidth, StarDotWidth(lastDepth));
  EXPECT_GE(lastWidth, 49);
  EXPECT_LE(lastWidth, 50);
}

}  // namespace
}  // namespace vortisma
