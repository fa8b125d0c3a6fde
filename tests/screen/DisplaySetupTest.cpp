/*
 * Checks how stored text becomes display settings and how the screen size becomes the constants
 * used for projection. Each test starts with an in-memory backend of its own: values go in as
 * text, are read through the store and are compared in the display and view structures. The
 * rounding test leaves the store out and calls the derivation directly.
 */
#include "screen/DisplaySetup.h"

#include "engine/DrawTargetSetup.h"

#include <gtest/gtest.h>

#include "support/FakePlatform.h"
#include "support/MemorySettingsBackend.h"

namespace vortisma {
namespace {

using testing::MemorySettingsBackend;
using testing::RecordingTarget;

struct DisplaySetupFixture : ::testing::Test {
  MemorySettingsBackend backend;
  SettingsStore store{backend};
  DisplaySettings display;
  ViewState view;
};

TEST_F(DisplaySetupFixture, EmptyStoreGivesTheDefaults) {
  RecordingTarget target(640, 480);
  LoadDisplaySettings(store, display, view, target);
  EXPECT_EQ(view.DrawDC, &target.frame);
  EXPECT_EQ(display.TimeDelay, 25);
  EXPECT_EQ(display.EffectCycle, 0);
  EXPECT_EQ(display.PixelSize, 1);
  EXPECT_EQ(display.FocalLength, 1.0f);
  EXPECT_EQ(display.LockMessage, "");
  EXPECT_EQ(view.ScreenWidth, 640);
  EXPECT_EQ(view.ScreenHeight, 480);
  EXPECT_EQ(view.CenterX, 320);
  EXPECT_EQ(view.CenterY, 240);
  EXPECT_EQ(view.ProjScaleX, 320.0f);
  EXPECT_EQ(view.ProjScaleY, 240.0f);
  EXPECT_EQ(view.AspectRatio, 0.75f);
  EXPECT_EQ(backend.writes, 0) << "loading must not write";
}

// Pixel size is held to 1 through 9 and focal length to 0.01 through 9999, so "12" gives 9 and
// "-1" gives 0.01. A delay that is not a number falls back to 25, while zero and negative delays
// pass unchanged.
TEST_F(DisplaySetupFixture, StoredValuesAreClampedAndTrimmed) {
  struct Case { const char* pixel; const char* focal; const char* delay; const char* message;
                int16_t wantPixel; float wantFocal; int32_t wantDelay; const char* wantMessage; };
  const Case cases[] = {
      {"12", "0", "abc", "  Away  ", 9, 0.01f, 25, "Away"},
      {"0", "20000", "0", "   ", 1, 9999.0f, 0, ""},
      {"-3", "2.5", "999", "x", 1, 2.5f, 999, "x"},
      {"4", "-1", "-7", "", 4, 0.01f, -7, ""},
  };
  for (const auto& c : cases) {
    backend.Set("General", "PixelSize", c.pixel);
    backend.Set("General", "FocalLength", c.focal);
    backend.Set("Advanced", "Adv_TimeDelay", c.delay);
    backend.Set("General", "LockMessage", c.message);
    LoadDisplaySettings(store, display);
    EXPECT_EQ(display.PixelSize, c.wantPixel) << c.pixel;
    EXPECT_EQ(display.FocalLength, c.wantFocal) << c.focal;
    EXPECT_EQ(display.TimeDelay, c.wantDelay) << c.delay;
    EXPECT_EQ(display.LockMessage, c.wantMessage) << '"' << c.message << '"';
  }
}

// Half of 641 is 320.5 and goes to 320, half of 643 is 321.5 and goes to 322; rounding halves up
// or cutting them off would fail one of the two. The scales use the rounded centre: 2 x 320 = 640.
TEST_F(DisplaySetupFixture, CentresRoundHalfToEvenAndScaleByTheFocalLength) {
  struct Case { int32_t w, h; int32_t cx, cy; };
  const Case cases[] = {{641, 481, 320, 240}, {643, 483, 322, 242}, {101, 80, 50, 40}, {1, 1, 0, 0}};
  for (const auto& c : cases) {
    view.ScreenWidth = c.w;
    view.ScreenHeight = c.h;
    DeriveViewConstants(view, 2.0f);
    EXPECT_EQ(view.CenterX, c.cx) << c.w;
    EXPECT_EQ(view.CenterY, c.cy) << c.h;
    EXPECT_EQ(view.ProjScaleX, 2.0f * c.cx);
    EXPECT_EQ(view.ProjScaleY, 2.0f * c.cy);
    EXPECT_FLOAT_EQ(view.AspectRatio, static_cast<float>(c.h) / static_cast<float>(c.w));
  }
  view.ScreenWidth = 0;  // a window not yet mapped keeps the ratio it had
  view.ScreenHeight = 0;
  DeriveViewConstants(view, 1.0f);
  // The last case above was 1 x 1, so the ratio left over from it is 1.
  EXPECT_FLOAT_EQ(view.AspectRatio, 1.0f);
}

}  // namespace
}  // namespace vortisma
