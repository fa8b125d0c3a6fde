/*
 * Checks how SetDrawTarget derives the view from what it is given to draw on: centre and scale
 * from the size, the ratio as height over width. A RecordingTarget brings its own size and gets
 * cleared, while for a bare surface the size must already be in the view before the call. The last
 * argument switches on the preview defaults, which overwrite display settings.
 */
#include "engine/DrawTargetSetup.h"

#include <gtest/gtest.h>

#include "support/FakePlatform.h"
#include "support/RecordingSurface.h"

namespace vortisma {
namespace {

TEST(SetDrawTarget, APictureBoxGivesItsSizeCentreAndRatio) {
  testing::RecordingTarget box(101, 80);
  // A lit pixel beforehand, so that a count of zero afterwards proves the clearing.
  box.frame.SetPixel(3, 3, 0xFFFFFF);
  ViewState view;
  DisplaySettings display;
  display.FocalLength = 2.0f;
  Random rnd;
  SetDrawTarget(view, display, rnd, box, false);
  EXPECT_EQ(view.DrawDC, &box.frame);
  EXPECT_EQ(view.ScreenWidth, 101);
  EXPECT_EQ(view.ScreenHeight, 80);
  EXPECT_EQ(view.CenterX, 50);  // 50.5 rounds to the even 50
  EXPECT_EQ(view.CenterY, 40);
  EXPECT_FLOAT_EQ(view.AspectRatio, 80.0f / 101.0f);
  // The scale is the rounded centre times the focal length: 50 x 2 = 100, where the unrounded 50.5
  // would give 101.
  EXPECT_FLOAT_EQ(view.ProjScaleX, 100.0f);
  EXPECT_FLOAT_EQ(view.ProjScaleY, 80.0f);
  EXPECT_EQ(box.clears, 1);
  EXPECT_EQ(box.frame.CountLit(), 0);
  EXPECT_EQ(display.PixelSize, 1);
}

TEST(SetDrawTarget, PreviewDefaultsSetPixelSizeFocalLengthAndDelay) {
  testing::RecordingTarget box(64, 48);
  ViewState view;
  DisplaySettings display;
  display.PixelSize = 5;
  display.FocalLength = 3.0f;
  display.TimeDelay = 10;
  Random rnd;
  SetDrawTarget(view, display, rnd, box, true);
  EXPECT_EQ(display.PixelSize, 1);
  EXPECT_EQ(display.FocalLength, 1.0f);
  EXPECT_EQ(display.TimeDelay, 32);
  EXPECT_EQ(view.ProjScaleX, 32.0f);
  EXPECT_EQ(view.ProjScaleY, 24.0f);
}

TEST(SetDrawTarget, ARawSurfaceKeepsTheSizeTheCallerSetAndIsNotCleared) {
  // The surface's size differs from the view's, so taking 500 by mistake would show.
  testing::RecordingSurface surface(500, 500);
  ViewState view;
  view.ScreenWidth = 152;
  view.ScreenHeight = 112;
  DisplaySettings display;
  Random rnd;
  SetDrawTarget(view, display, rnd, surface, true);
  EXPECT_EQ(view.DrawDC, &surface);
  EXPECT_EQ(view.ScreenWidth, 152);
  EXPECT_EQ(view.CenterX, 76);
  EXPECT_EQ(view.CenterY, 56);
  EXPECT_FLOAT_EQ(view.AspectRatio, 112.0f / 152.0f);
  EXPECT_EQ(surface.clears, 0);
}

TEST(SetDrawTarget, ReseedsTheGenerator) {
  testing::RecordingTarget box(10, 10);
  ViewState view;
  DisplaySettings display;
  // Both generators start from seed 7 and would draw the same numbers if the call left rnd alone.
  Random seeded(7), rnd(7);
  SetDrawTarget(view, display, rnd, box, false);
  // Two equal 24-bit draws in a row by chance would be a one in 2^48 event.
  const bool same = rnd.Next() == seeded.Next() && rnd.Next() == seeded.Next();
  EXPECT_FALSE(same);
}

}  // namespace
}  // namespace vortisma
