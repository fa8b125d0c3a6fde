// The canvas the about screens draw on, on tiny images: exclusive-or dots, boxes with both
// corners, round circles in a stretched scale, text placement and retained drawing.
#include "about/Canvas.h"

#include <gtest/gtest.h>

#include "engine/LookupTables.h"

namespace vortisma {
namespace {

// Not black, so a pixel left at 0 does not pass for background.
constexpr uint32_t kBack = Rgb(0, 0, 48);

// The back colour is set before Resize, because a resize that keeps nothing fills the picture with
// it. Until a test calls SetScale, one unit is one pixel.
Canvas MakeCanvas(int w, int h) {
  Canvas c;
  c.SetBackColor(kBack);
  c.Resize(w, h, false);
  return c;
}

long CountNot(const Canvas& c, uint32_t colour) {
  long n = 0;
  for (int y = 0; y < c.PixelHeight(); ++y)
    for (int x = 0; x < c.PixelWidth(); ++x) n += c.PixelAt(x, y) != colour;
  return n;
}

TEST(AboutCanvas, AnExclusiveOrDotDrawnTwiceLeavesThePictureAsItWas) {
  for (int16_t width : {int16_t{1}, int16_t{2}, int16_t{5}, int16_t{50}}) {
    Canvas c = MakeCanvas(80, 80);
    c.SetScale(-1, -1, 1, 1);
    c.SetMode(DrawMode::XorPen);
    c.SetForeColor(Rgb(255, 255, 255));
    c.SetDrawWidth(width);
    c.SetDot(0.1f, -0.2f);
    const long lit = CountNot(c, kBack);
    // For width 1 the integer division gives 0, so there the check of the centre pixel below is
    // what proves that a dot was drawn.
    EXPECT_GE(lit, width * width / 2) << width;  // a round dot about `width` across
    EXPECT_LE(lit, width * width) << width;
    // Exclusive-or with white flips each bit of the three channels: (0, 0, 48) becomes (255, 255,
    // 207). A dot may touch each pixel only once, since a second touch would flip it back.
    EXPECT_EQ(c.PixelAt(c.PixelX(0.1f), c.PixelY(-0.2f)), kBack ^ 0xFFFFFFu) << width;
    c.SetDot(0.1f, -0.2f);
    EXPECT_EQ(CountNot(c, kBack), 0) << width;
  }
}

TEST(AboutCanvas, FilledBoxesIncludeBothCornersInAnyScale) {
  Canvas c = MakeCanvas(20, 10);
  c.SetScale(0, 0, 300, 150);  // 15 units a pixel
  // 45 / 15 = 3, and column 3 belongs to the box, so columns 0 to 3 are filled and column 4 stays
  // background. 150 / 15 = 10 lies just past the last row, 9, so all rows are filled.
  c.FillBox(45, 150, 0, 0, Rgb(96, 64, 255));  // corners given the other way round
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 5; ++x) EXPECT_EQ(c.PixelAt(x, y), x <= 3 ? Rgb(96, 64, 255) : kBack) << x << "," << y;
  }
}

TEST(AboutCanvas, ACircleIsRoundOnTheScreenAndFilledByTheFillStyle) {
  Canvas c = MakeCanvas(60, 30);
  c.SetScale(0, 0, 120, 30);  // two units a pixel across, one down
  c.SetFill(FillStyle::Solid);
  c.SetFillColor(Rgb(10, 20, 30));
  // The radius counts in horizontal units: 20 / 2 = 10 pixels in both directions, around pixel
  // (30, 15). Measured in vertical units it would reach 20 pixels up and cover the point at row 2.
  c.DrawCircle(60, 15, 20, Rgb(200, 0, 0));  // 10 pixels
  EXPECT_EQ(c.PixelAt(30, 15), Rgb(10, 20, 30));
  EXPECT_EQ(c.PixelAt(30, 7), Rgb(10, 20, 30));
  EXPECT_EQ(c.PixelAt(30, 2), kBack);   // 13 above the centre: outside
  EXPECT_EQ(c.PixelAt(42, 15), kBack);  // 12 right of it: outside
  c.SetFill(FillStyle::Transparent);
  c.DrawCircle(60, 15, 8, Rgb(0, 200, 0));
  EXPECT_EQ(c.PixelAt(30, 15), Rgb(10, 20, 30));  // outline only
  EXPECT_EQ(c.PixelAt(30, 11), Rgb(0, 200, 0));  // its outline, 4 pixels up
  EXPECT_EQ(c.PixelAt(34, 15), Rgb(0, 200, 0));  // and 4 across
}

TEST(AboutCanvas, AnArcDrawsOnlyItsPartOfTheCircle) {
  Canvas c = MakeCanvas(41, 41);
  // Angles are in radians and run counter-clockwise from the right, so 0 to pi / 2 is the upper
  // right quarter. The limits below leave one pixel of rounding at each end of the arc.
  c.DrawCircle(20, 20, 15, Rgb(255, 255, 0), 0.0f, 1.5707964f);  // the top-right quarter
  long right = 0, left = 0;
  for (int y = 0; y < 41; ++y) {
    for (int x = 0; x < 41; ++x) {
      if (c.PixelAt(x, y) != Rgb(255, 255, 0)) continue;
      EXPECT_LE(y, 21) << "below the centre at " << x << "," << y;
      (x >= 20 ? right : left)++;
    }
  }
  EXPECT_GT(right, 10);
  EXPECT_LE(left, 1);
}

TEST(AboutCanvas, LinesLightBothEnds) {
  Canvas c = MakeCanvas(10, 5);
  c.DrawLine(1, 2, 8, 2, Rgb(255, 0, 0));
  for (int x = 0; x < 10; ++x) EXPECT_EQ(c.PixelAt(x, 2), x >= 1 && x <= 8 ? Rgb(255, 0, 0) : kBack) << x;
}

TEST(AboutCanvas, PrintMovesToTheNextLineAndMeasuresInScaleUnits) {
  Canvas c = MakeCanvas(200, 60);
  c.SetFontSize(10);
  c.SetForeColor(Rgb(0, 255, 255));
  const float pixelWidth = c.TextWidth(QStringLiteral("Credits"));
  const float pixelHeight = c.TextHeight(QStringLiteral("Credits"));
  ASSERT_GT(pixelWidth, 10);
  // Print starts at this position. Afterwards CurrentX is back at 0, not at 6, and CurrentY is one
  // text height lower.
  c.CurrentX = 6;
  c.CurrentY = 10;
  c.Print(QStringLiteral("Credits"));
  EXPECT_FLOAT_EQ(c.CurrentX, 0);
  EXPECT_FLOAT_EQ(c.CurrentY, 10 + pixelHeight);
  long inked = 0, leftOfStart = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x)
      if (c.PixelAt(x, y) != kBack) (x < 5 || y < 10 ? leftOfStart : inked)++;
  EXPECT_GT(inked, 20);
  EXPECT_EQ(leftOfStart, 0);

  // 400 / 200 and 120 / 60 are both 2, so the same text measures twice as many units although its
  // pixels do not change.
  c.SetScale(0, 0, 400, 120);  // two units a pixel
  EXPECT_FLOAT_EQ(c.TextWidth(QStringLiteral("Credits")), 2 * pixelWidth);
  EXPECT_FLOAT_EQ(c.TextHeight(QStringLiteral("Credits")), 2 * pixelHeight);
}

TEST(AboutCanvas, GrowingKeepsWhatWasDrawnAndAPixelScaleFollowsTheSize) {
  Canvas c = MakeCanvas(10, 10);
  c.SetDot(3, 4, Rgb(255, 0, 0));
  // With true the old picture is kept and the new rows get the back colour; the later call with
  // false clears it. No scale was set, so ScaleHeight follows the new height.
  c.Resize(10, 30, true);
  EXPECT_EQ(c.PixelAt(3, 4), Rgb(255, 0, 0));
  EXPECT_EQ(c.PixelAt(3, 25), kBack);
  EXPECT_FLOAT_EQ(c.ScaleHeight(), 30);
  c.Resize(12, 12, false);
  EXPECT_EQ(c.PixelAt(3, 4), kBack);
}

}  // namespace
}  // namespace vortisma
