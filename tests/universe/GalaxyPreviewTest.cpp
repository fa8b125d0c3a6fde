#include "universe/GalaxyPreview.h"

#include <gtest/gtest.h>

#include "settings/GalaxyThemes.h"
#include "settings/GalaxyTypeTable.h"
#include "support/CountingPacing.h"
#include "support/EngineWorld.h"
#include "support/FakePlatform.h"

namespace vortisma {
namespace {

using testing::CountingPacing;
using testing::EngineWorld;
using testing::FakeClock;
using testing::FakeEventPump;
using testing::RecordingTarget;

struct PreviewFixture : ::testing::Test {
  RecordingTarget box{152, 112};
  RecordingTarget window{640, 480};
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

TEST_F(PreviewFixture, TheDialogPreviewReadsItsFieldsAndRestoresTheWindowView) {
  DialogPreviewFields f{"1", "1", 0, "9999", "999", "100", "0.99", "0.3", "0"};
  pacing.stopAfter = 2;
  world.view.DrawTarget = &window;
  StartDialogPreview(world.ctx, pacing, flags, box, &window, f);
  EXPECT_EQ(pacing.stamps, 2);
  EXPECT_EQ(world.universe.STrail, 3) << "32000 \\ 9999";
  EXPECT_EQ(world.view.DrawDC, &window.frame);
  EXPECT_EQ(world.view.ScreenWidth, 640);
  EXPECT_EQ(world.view.CenterX, 320);

  flags.StopRequested = false;
  pacing.waits = pacing.stamps = 0;
  f.trail = "x";  // not a number: no preview runs, the view is restored all the same
  StartDialogPreview(world.ctx, pacing, flags, box, &window, f);
  EXPECT_EQ(pacing.stamps, 0);
  EXPECT_EQ(world.view.DrawDC, &window.frame);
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

}  // namespace
}  // namespace vortisma
