#include "universe/GalaxyPreview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "settings/GalaxyThemes.h"
#include "settings/GalaxyTypeTable.h"
#include "support/CountingPacing.h"
#include "support/EngineWorld.h"
#include "engine/LookupTables.h"
#include "support/FakePlatform.h"
#include "support/RecordingSurface.h"
#include "support/ScriptedRandom.h"

namespace vortisma {
namespace {

using testing::CountingPacing;
using testing::EngineWorld;
using testing::FakeClock;
using testing::FakeEventPump;
using testing::RecordingTarget;

struct PreviewFixture : ::testing::Test {
  RecordingTarget box{152, 112};
  EngineWorld world{box.frame, 11};
  RunFlags flags;
  CountingPacing pacing{flags};

  void SetUp() override {
    ApplyGalaxyThemesToTypes(world.types);
    for (auto& t : world.types) ClampGalaxyType(t);
  }
  void ExpectSettingUnits(const GalaxyTypes& before) {
    for (int i = 0; i < kGalaxyTypeCount; ++i) {
      for (const auto& field : GalaxyTypeFields()) {
        EXPECT_NEAR(FieldNumber(field, world.types[static_cast<std::size_t>(i)]),
                    FieldNumber(field, before[static_cast<std::size_t>(i)]),
                    1e-4 * (1 + std::abs(FieldNumber(field, before[static_cast<std::size_t>(i)]))))
            << "type " << i << " " << field.name;
      }
    }
  }
};

TEST_F(PreviewFixture, TheWelcomePreviewStopsAfterFiveHundredFramesInSettingUnits) {
  const GalaxyTypes before = world.types;
  StartWelcomePreview(world.ctx, pacing, flags, box, 5);
  EXPECT_EQ(pacing.stamps, 500);
  EXPECT_EQ(world.universe.Stars, 1120);
  EXPECT_EQ(world.universe.STrail, 2);
  EXPECT_EQ(world.display.TimeDelay, 32);
  EXPECT_EQ(world.display.PixelSize, 1);
  EXPECT_GT(box.frame.CountLit(), 100);
  ExpectSettingUnits(before);
}

TEST_F(PreviewFixture, APreviewStopEndsAfterTheCurrentFrameAndIsCleared) {
  const GalaxyTypes before = world.types;
  pacing.onWait = [&](long wait) {
    if (wait == 7) flags.PreviewStopRequested = true;
  };
  GalaxyPreviewParams p;
  p.type = 2;
  p.stars = 300;
  p.trail = 4;
  p.ambient = 50;
  p.ambientPersist = 0.99f;
  p.ambientAgeStep = 0.3f;
  RunGalaxyPreview(world.ctx, pacing, flags, p);
  EXPECT_EQ(pacing.stamps, 7);
  EXPECT_FALSE(flags.PreviewStopRequested);
  ExpectSettingUnits(before);

  // A global stop ends it through the frame wait and leaves the preview flag alone.
  pacing.onWait = nullptr;
  pacing.waits = pacing.stamps = 0;
  pacing.stopAfter = 3;
  RunGalaxyPreview(world.ctx, pacing, flags, p);
  EXPECT_EQ(pacing.stamps, 3);
  EXPECT_TRUE(flags.StopRequested);
  EXPECT_FALSE(flags.PreviewStopRequested);
  ExpectSettingUnits(before);
}

TEST_F(PreviewFixture, TheDialogPreviewReadsItsFieldsIntoItsOwnViewOfTheBox) {
  DialogPreviewFields f{"3", "2", 0, "9999", "999", "100", "0.99", "0.3", "0"};
  pacing.stopAfter = 2;
  StartDialogPreview(world.ctx, pacing, flags, box, f);
  EXPECT_EQ(pacing.stamps, 2);
  EXPECT_EQ(world.universe.STrail, 3) << "32000 \\ 9999";
  EXPECT_EQ(world.display.PixelSize, 3);
  EXPECT_EQ(world.display.FocalLength, 2.0f);
  EXPECT_EQ(world.view.DrawDC, &box.frame);
  EXPECT_EQ(world.view.ScreenWidth, 152);
  EXPECT_EQ(world.view.ProjScaleX, 152.0f);

  flags.StopRequested = false;
  pacing.waits = pacing.stamps = 0;
  f.trail = "x";  // not a number: no preview runs
  StartDialogPreview(world.ctx, pacing, flags, box, f);
  EXPECT_EQ(pacing.stamps, 0);
}

TEST_F(PreviewFixture, TheStillPictureIsTheCentredFirstThemeWithSpecks) {
  FakeClock clock;
  FakeEventPump pump(clock);
  world.view.ScreenWidth = 152;
  world.view.ScreenHeight = 112;
  RenderSaverPreview(world.ctx, box.frame, pump);
  EXPECT_EQ(pump.passes, 5) << "after stars 0, 500, 1000, 1500 and at the end";
  EXPECT_EQ(world.view.CenterX, 76);
  EXPECT_EQ(world.view.CenterY, 56);
  const long lit = box.frame.CountLit();
  EXPECT_GT(lit, 500);
  // The galaxy is centred: the middle of the box is far denser than its corners.
  int centre = 0, corner = 0;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      centre += box.frame.PixelAt(66 + x, 46 + y) != 0;
      corner += box.frame.PixelAt(x, y) != 0;
    }
  }
  EXPECT_GT(centre, 5 * (corner + 1));
}

// Theme 1 has 2000 stars of radius 2 at depth 2.4: every one is in front of the eye, so the
// picture is exactly 2000 star pixels in hue-wheel colours, then 75 specks in ramp colours.
TEST_F(PreviewFixture, TheStillPictureIsTwoThousandStarsAndSeventyFiveSpecks) {
  FakeClock clock;
  FakeEventPump pump(clock);
  testing::RecordingSurface surface(152, 112);
  world.view.ScreenWidth = 152;
  world.view.ScreenHeight = 112;
  RenderSaverPreview(world.ctx, surface, pump);
  ASSERT_EQ(surface.calls.size(), 2075u);
  for (std::size_t i = 0; i < 2000; ++i) {
    ASSERT_NE(std::find(HueTable.begin(), HueTable.end(), surface.calls[i].colour), HueTable.end()) << i;
  }
  for (std::size_t i = 2000; i < 2075; ++i) {
    ASSERT_NE(std::find(ColorRamp.begin(), ColorRamp.end(), surface.calls[i].colour), ColorRamp.end()) << i;
  }
}

// Four draws a star (radius, sign, height, angle), then three a speck (x, y, colour).
// Every star from (0.25, 0.75, 0.5, 0.25): r = 0.25^2 x 2 = 0.125, h = 0.5^2 x (the standard
// profile's height at r) x 0.5, a quarter turn; its hue (1 - sqrt(r^2 + h^2) / 2)^2 x 2000 x 0.1
// + 240 taken modulo 360.
TEST_F(PreviewFixture, TheStillPictureDrawsFourNumbersAStarAndThreeASpeck) {
  FakeClock clock;
  FakeEventPump pump(clock);
  testing::RecordingSurface surface(152, 112);
  world.view.ScreenWidth = 152;
  world.view.ScreenHeight = 112;
  std::vector<float> script;
  for (int i = 0; i < 2000; ++i) script.insert(script.end(), {0.25f, 0.75f, 0.5f, 0.25f});
  for (int i = 0; i < 74; ++i) script.insert(script.end(), {0.25f, 0.75f, 0.1875f});
  script.insert(script.end(), {0.0625f, 0.140625f, 0.999f});
  testing::ScriptedRandom rnd(world.rnd, script);
  RenderSaverPreview(world.ctx, surface, pump);
  EXPECT_EQ(rnd.Drawn(), script.size());
  ASSERT_EQ(surface.calls.size(), 2075u);

  // Standard profile at r = R / 16 (the first arc): 0.714 x 4 x sqrt((R / 0.714)^2 / 16 - r^2).
  const double R = 2, r = 0.125, k = static_cast<double>(0.714f);
  const double height = R * k * (4 / R) * std::sqrt((R / k) * 0.0625 * (R / k) - r * r);
  const double h = 0.25 * height * 0.5;
  const double fromCore = 1 - std::sqrt(r * r + h * h) / R;
  const int hue = static_cast<int>(std::nearbyint(fromCore * fromCore * 2000 * 0.1 + 240)) % 360;
  // Tilt -12 degrees; a quarter turn puts the star at m = r across the plane.
  const double T = -12 * 6.2831855 / 360;
  const double Z = 2.4 + r * std::cos(T) + h * std::sin(T);
  const double Y = r * std::sin(T) - h * std::cos(T);
  const testing::PixelCall star{76, static_cast<int32_t>(std::nearbyint(Y / Z * 56 + 56)),
                                HueTable[static_cast<std::size_t>(hue)]};
  EXPECT_EQ(surface.calls[0], star);
  EXPECT_EQ(surface.calls[1999], star);
  // round(152 x 0.25), round(112 x 0.75), ramp round(18.75); the last: 9.5 rounds to 10,
  // 15.75 to 16, and 99.9 to 100, which is limited to 99.
  EXPECT_EQ(surface.calls[2000], (testing::PixelCall{38, 84, ColorRamp[19]}));
  EXPECT_EQ(surface.calls[2073], (testing::PixelCall{38, 84, ColorRamp[19]}));
  EXPECT_EQ(surface.calls[2074], (testing::PixelCall{10, 16, ColorRamp[99]}));
}

}  // namespace
}  // namespace vortisma
