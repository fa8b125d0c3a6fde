// The gradients painted on small canvases: colours at the ends and in the middle, the
// layouts' extents, user scales, and the drawing state left as it was.
#include "about/GradientFill.h"

#include <gtest/gtest.h>

#include "engine/GradientSteps.h"
#include "engine/LookupTables.h"

namespace vortisma {
namespace {

constexpr uint32_t kWhite = Rgb(255, 255, 255);

Canvas MakeCanvas(int w, int h) {
  Canvas c;
  c.SetBackColor(Rgb(1, 2, 3));
  c.Resize(w, h, false);
  return c;
}

// Asks for the steps in order from 0 up to i and keeps the last answer, so the result holds even
// if a step builds on the one before it. A negative i gives 0.
uint32_t StepColour(uint32_t from, uint32_t to, int16_t n, int16_t i) {
  GradientColours colours(from, to, n);
  uint32_t c = 0;
  for (int16_t k = 0; k <= i; ++k) c = colours.Step(k);
  return c;
}

TEST(GradientFill, HorizontalBandsRunFromTheFirstColourDownTowardsTheSecond) {
  Canvas c = MakeCanvas(24, 48);
  GradientFill(c, 0, kWhite, 24, 0);
  EXPECT_EQ(c.PixelAt(10, 0), 0u);
  // 48 rows in 24 bands make two rows a band, so row 25 lies in band 25 / 2 = 12. Halfway is
  // 127.5, which comes out as 128 in red and 127 in green and blue.
  EXPECT_EQ(c.PixelAt(10, 25), Rgb(128, 127, 127));  // step 12 of 24
  EXPECT_EQ(c.PixelAt(10, 47), Rgb(244, 244, 244));  // step 23: one short of white
  for (int y = 0; y < 48; ++y) EXPECT_EQ(c.PixelAt(0, y), c.PixelAt(23, y)) << y;  // full width
}

TEST(GradientFill, NestedRectanglesEndInTheMiddleTwentyFourth) {
  Canvas c = MakeCanvas(48, 48);
  const uint32_t from = Rgb(0, 0, 48), to = Rgb(160, 0, 0);
  GradientFill(c, from, to, 24, 2);
  const uint32_t inner = StepColour(from, to, 24, 23);
  // Box i covers pixels i to 48 - i: box 0 would end at 48, one past the canvas, so (47, 47)
  // already belongs to box 1, and box 23 is left with 23 to 25.
  EXPECT_EQ(c.PixelAt(0, 0), from);
  EXPECT_EQ(c.PixelAt(47, 47), StepColour(from, to, 24, 1));  // both corners of a box are in it
  for (int p = 23; p <= 25; ++p) EXPECT_EQ(c.PixelAt(p, 24), inner) << p;
  EXPECT_EQ(c.PixelAt(22, 24), StepColour(from, to, 24, 22));
  EXPECT_EQ(c.PixelAt(26, 24), StepColour(from, to, 24, 22));
}

TEST(GradientFill, DiscsCentredInACornerStartWithTheWholeArea) {
  Canvas c = MakeCanvas(40, 30);
  const uint32_t from = Rgb(0, 32, 128), to = Rgb(128, 0, 0);
  // The radii fall evenly from the diagonal, hypot(40, 30) = 50: disc i has 50 * (24 - i) / 24.
  // The far corner is 48.6 away, inside disc 0 (50) but outside disc 1 (47.9).
  GradientFill(c, from, to, 24, 7, 0.0f, 0.0f);
  EXPECT_EQ(c.PixelAt(39, 29), from);  // only the first disc reaches the far corner
  EXPECT_EQ(c.PixelAt(0, 0), StepColour(from, to, 24, 23));
  // 29 from the centre: inside disc 10 (radius 29.2), outside disc 11 (27.1).
  EXPECT_EQ(c.PixelAt(0, 29), StepColour(from, to, 24, 10));
}

TEST(GradientFill, OneStepIsTheFirstColourOverEverything) {
  for (int16_t mode : {int16_t{0}, int16_t{2}, int16_t{5}, int16_t{7}}) {
    Canvas c = MakeCanvas(20, 16);
    GradientFill(c, Rgb(200, 100, 50), kWhite, 1, mode);
    for (const auto& [x, y] : {std::pair{0, 0}, {19, 0}, {0, 15}, {19, 15}, {10, 8}}) {
      EXPECT_EQ(c.PixelAt(x, y), Rgb(200, 100, 50)) << "mode " << mode << " at " << x << "," << y;
    }
  }
}

TEST(GradientFill, AUserScaleGivesTheSamePictureAsPixels) {
  Canvas pixels = MakeCanvas(64, 32), unit = MakeCanvas(64, 32), twips = MakeCanvas(64, 32);
  unit.SetScale(-1, -1, 1, 1);
  // 960 by 480 units over 64 by 32 pixels is 15 units a pixel.
  twips.SetScale(0, 0, 960, 480);
  for (Canvas* c : {&pixels, &unit, &twips}) GradientFill(*c, Rgb(0, 0, 48), Rgb(160, 0, 0), 24, 2);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 64; ++x) {
      ASSERT_EQ(unit.PixelAt(x, y), pixels.PixelAt(x, y)) << x << "," << y;
      ASSERT_EQ(twips.PixelAt(x, y), pixels.PixelAt(x, y)) << x << "," << y;
    }
  }
}

TEST(GradientFill, LeavesTheDrawingStateAsItFoundItAndDrawsNothingForAnUnknownMode) {
  Canvas c = MakeCanvas(10, 10);
  c.Clear();
  c.SetMode(DrawMode::XorPen);
  c.SetFill(FillStyle::Transparent);
  c.SetFillColor(Rgb(9, 8, 7));
  // The unknown mode goes first because the pixel must still show what Clear painted; mode 7 then
  // covers it in spite of the xor pen and transparent fill.
  GradientFill(c, 0, kWhite, 24, 8);
  EXPECT_EQ(c.PixelAt(5, 5), Rgb(1, 2, 3));
  GradientFill(c, 0, kWhite, 24, 7);
  EXPECT_NE(c.PixelAt(5, 5), Rgb(1, 2, 3));
  EXPECT_EQ(c.Mode(), DrawMode::XorPen);
  EXPECT_EQ(c.Fill(), FillStyle::Transparent);
  EXPECT_EQ(c.FillColor(), Rgb(9, 8, 7));
}

}  // namespace
}  // namespace vortisma
