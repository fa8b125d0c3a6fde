/*
 * Tests the two halves of a stepped gradient: GradientColours gives the colour of each step and
 * GradientStepShape the area it fills. Modes 0 to 6 give rectangles and mode 7 gives discs, whose
 * starting radius comes from GradientMaxRadius. Any other mode tried here yields an empty
 * optional, so the result has to be tested before it is read.
 */
#include "engine/GradientSteps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "engine/LookupTables.h"

namespace vortisma {
namespace {

// The colour runs between two ends over n steps; i is the step checked, and r, g, b are the
// components expected there.
struct ColourCase {
  uint32_t from, to;
  int16_t n, i;
  uint32_t r, g, b;
};

TEST(GradientColours, RedRoundsWhileGreenAndBlueTruncate) {
  // Truncation applies to the finished component, not to the change: green at step 1 is 32 - 32/24
  // = 30.67, cut to 30, whereas cutting the change first would give 31. The second colour is not
  // reached, since step 23 of 24 stops at 244.
  const ColourCase cases[] = {
      {Rgb(0, 0, 0), Rgb(255, 255, 255), 24, 0, 0, 0, 0},
      {Rgb(0, 0, 0), Rgb(255, 255, 255), 24, 12, 128, 127, 127},  // 127.5: red to even, others cut
      {Rgb(0, 0, 0), Rgb(255, 255, 255), 24, 23, 244, 244, 244},
      {Rgb(0, 32, 128), Rgb(128, 0, 0), 24, 1, 5, 30, 122},       // falling green and blue
      {Rgb(0, 0, 48), Rgb(160, 0, 0), 24, 23, 153, 0, 2},
      {Rgb(10, 20, 30), Rgb(200, 100, 50), 1, 0, 10, 20, 30},     // one step: the first colour
  };
  for (const ColourCase& c : cases) {
    GradientColours colours(c.from, c.to, c.n);
    uint32_t got = 0;
    // Steps run in order from 0, because a component can hold over its value from the step before.
    for (int16_t i = 0; i <= c.i; ++i) got = colours.Step(i);
    EXPECT_EQ(std::make_tuple(RedOf(got), GreenOf(got), BlueOf(got)), std::make_tuple(c.r, c.g, c.b))
        << "step " << c.i << " of " << c.n;
  }
}

// The limit is the signed one: 255 x 65536 x 128 is 2139095040 and still fits below 2147483648,
// while 129 gives 2155806720. Blue therefore stays at 163 (255 x 128 / 200 = 163.2), and red goes
// on to 191 at step 150.
TEST(GradientColours, AComponentWhoseProductOverflowsKeepsItsLastValue) {
  // 255 x 65536 x i passes 32 bits from step 129 on; red still moves.
  GradientColours colours(Rgb(0, 0, 0), Rgb(255, 0, 255), 200);
  uint32_t at128 = 0, at129 = 0, at150 = 0;
  for (int16_t i = 0; i <= 150; ++i) {
    const uint32_t c = colours.Step(i);
    if (i == 128) at128 = c;
    if (i == 129) at129 = c;
    if (i == 150) at150 = c;
  }
  EXPECT_EQ(BlueOf(at128), 163u);
  EXPECT_EQ(BlueOf(at129), 163u);
  EXPECT_EQ(BlueOf(at150), 163u);
  EXPECT_EQ(RedOf(at129), 164u);
  EXPECT_EQ(RedOf(at150), 191u);
}

TEST(GradientShapes, FirstStepOfEveryRectangleLayoutCoversTheArea) {
  const ScaleArea a{10, 20, 240, 480};
  // Mode, corners of step 0 (x1, y1, x2, y2) and of step 1.
  struct Case { int16_t mode; float s0[4]; float s1[4]; };
  // The area ends at x 250 and y 500, and one step is 240/24 = 10 across and 480/24 = 20 down.
  // Mode 2 moves each side by half of that, 5 and 10. Modes 4 to 6 keep the fixed corner second,
  // so x1 may exceed x2 or y1 exceed y2.
  const Case cases[] = {
      {0, {10, 20, 250, 40}, {10, 40, 250, 60}},        // bands downwards
      {1, {10, 20, 20, 500}, {20, 20, 30, 500}},        // bands rightwards
      {2, {10, 20, 250, 500}, {15, 30, 245, 490}},      // nested towards the centre
      {3, {10, 20, 250, 500}, {20, 40, 250, 500}},      // towards bottom right
      {4, {250, 20, 10, 500}, {240, 40, 10, 500}},      // towards bottom left
      {5, {250, 500, 10, 20}, {240, 480, 10, 20}},      // towards top left
      {6, {10, 500, 250, 20}, {20, 480, 250, 20}},      // towards top right
  };
  for (const Case& c : cases) {
    for (int16_t i = 0; i < 2; ++i) {
      const auto s = GradientStepShape(a, 24, c.mode, i, 0, 0, 0);
      ASSERT_TRUE(s.has_value()) << c.mode;
      const float* e = i == 0 ? c.s0 : c.s1;
      EXPECT_FALSE(s->disc);
      EXPECT_FLOAT_EQ(s->x1, e[0]) << "mode " << c.mode << " step " << i;
      EXPECT_FLOAT_EQ(s->y1, e[1]) << "mode " << c.mode << " step " << i;
      EXPECT_FLOAT_EQ(s->x2, e[2]) << "mode " << c.mode << " step " << i;
      EXPECT_FLOAT_EQ(s->y2, e[3]) << "mode " << c.mode << " step " << i;
    }
  }
}

// The numbers give x from 230 to 250 and y from 46 to 50, so the last step still has a visible
// size, a full 1/24 of each side.
TEST(GradientShapes, InnermostNestedRectangleSpansTheMiddleTwentyFourthOfEachSide) {
  const ScaleArea a{0, 0, 480, 96};
  const auto s = GradientStepShape(a, 24, 2, 23, 0, 0, 0);
  ASSERT_TRUE(s.has_value());
  EXPECT_FLOAT_EQ(s->x1, 480.0f * 23 / 48);
  EXPECT_FLOAT_EQ(s->x2, 480.0f * 25 / 48);
  EXPECT_FLOAT_EQ(s->y1, 96.0f * 23 / 48);
  EXPECT_FLOAT_EQ(s->y2, 96.0f * 25 / 48);
}

TEST(GradientShapes, DiscsShrinkFromTheFarthestCorner) {
  const ScaleArea a{0, 0, 300, 400};
  EXPECT_FLOAT_EQ(GradientMaxRadius(a, 0, 0), 500.0f);  // centre in a corner: the diagonal
  EXPECT_FLOAT_EQ(GradientMaxRadius(a, 150, 200), 250.0f);
  // From (300, 100) the farthest corner is (0, 400), 300 away on both axes, about 424.3.
  EXPECT_FLOAT_EQ(GradientMaxRadius(a, 300, 100), std::hypot(300.0f, 300.0f));  // to the bottom left
  const auto first = GradientStepShape(a, 24, 7, 0, 0, 0, 500.0f);
  const auto last = GradientStepShape(a, 24, 7, 23, 0, 0, 500.0f);
  ASSERT_TRUE(first && last);
  EXPECT_TRUE(first->disc);
  EXPECT_FLOAT_EQ(first->radius, 500.0f);
  // The last disc keeps one step of radius, about 20.8, and does not shrink to nothing.
  EXPECT_FLOAT_EQ(last->radius, 500.0f / 24);
}

TEST(GradientShapes, AModeOutsideTheLayoutsHasNoShape) {
  const ScaleArea a{0, 0, 10, 10};
  // Covers a negative mode, the first one past the discs and one far beyond; the centre and radius
  // passed are ordinary, so the mode alone decides.
  for (int16_t mode : {int16_t{-1}, int16_t{8}, int16_t{100}}) {
    EXPECT_FALSE(GradientStepShape(a, 24, mode, 0, 5, 5, 7).has_value()) << mode;
  }
}

}  // namespace
}  // namespace vortisma
