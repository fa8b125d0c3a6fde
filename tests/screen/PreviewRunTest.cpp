// A preview run next to another run: the Properties dialog's preview opened over the running
// universes (as a key press inside their event pass opens it) draws into its own box with its
// own view and pacing, refreshes the universes' labels as their own loop would, and leaves
// their frame, views and universes as they were; once the universes' run ends, nothing of it
// is left in the shared context.
#include "screen/PreviewRun.h"

#include <gtest/gtest.h>

#include <vector>

#include "screen/OutputUniverses.h"
#include "support/EngineWorld.h"
#include "support/FakePlatform.h"
#include "support/MemorySettingsBackend.h"
#include "settings/GalaxyThemes.h"
#include "universe/GalaxyPreview.h"

namespace vortisma {
namespace {

using testing::FakeClock;
using testing::FakeEventPump;
using testing::RecordingTarget;

constexpr int32_t kW = 200, kH = 150;

struct PreviewOverUniverses : ::testing::Test {
  FakeClock clock;
  FakeEventPump pump{clock};
  testing::MemorySettingsBackend backend;
  SettingsStore store{backend};
  SaverContext ctx{clock, pump, store};
  RecordingTarget window{2 * kW, kH};
  OutputUniverses universes{ctx, window, window.frame, [] {}};
  RecordingTarget box{152, 112};

  void SetUp() override {
    testing::BuildTablesOnce();
    clock.now = 5000;
    store.RegWriteValue(kAppKey, "General", "AnimationType", static_cast<int16_t>(1));
    ctx.rnd.Seed(7);
    ctx.flags.FirstRun = true;
    ctx.display.LockMessage = "Locked";
    universes.Arrange({OutputArea{{0, 0, kW, kH}, 1.0, false, "left"},
                       OutputArea{{kW, 0, kW, kH}, 1.0, true, "right"}},
                      false);
  }
};

TEST_F(PreviewOverUniverses, LeavesTheUniversesFrameViewsAndLabelsTheirs) {
  bool previewed = false;
  std::vector<uint32_t> frameBefore;
  long framesBefore = 0;
  int windowClears = 0, windowPresents = 0, infoShows = 0;
  DrawingTarget* shownDuringPreview = nullptr;
  uint32_t previewEnds = 0;
  pump.onPass = [&](int pass) {
    if (previewEnds != 0) {
      // Inside the preview: it ends after 3.5 s, long enough for one label refresh.
      if (clock.now >= previewEnds) ctx.flags.PreviewStopRequested = true;
      return;
    }
    if (pass == 40 && !previewed) {
      previewed = true;
      frameBefore.assign(window.frame.Data(), window.frame.Data() + 2 * kW * kH);
      framesBefore = universes.FramesDrawn(0) + universes.FramesDrawn(1);
      windowClears = window.clears;
      windowPresents = window.presents;
      infoShows = window.infoShows;
      shownDuringPreview = ctx.labels.Shown();
      previewEnds = clock.now + 3500;
      ApplyGalaxyThemesToTypes(ctx.galaxyTypes);
      PreviewRun preview(ctx, ctx.display, box, ctx.labels.Shown());
      const DialogPreviewFields fields{"2", "3", 0, "200", "5", "20", "0.99", "0.3", "0"};
      StartDialogPreview(preview.engine, preview.pacer, ctx.flags, box, fields);
      previewEnds = 0;
      // The universes' frame is as the preview found it: not cleared, not drawn into.
      EXPECT_TRUE(std::equal(frameBefore.begin(), frameBefore.end(), window.frame.Data()));
      EXPECT_EQ(window.clears, windowClears);
      EXPECT_EQ(window.presents, windowPresents) << "the preview shows its own box only";
      // The labelled output's help line went on being refreshed, in its place.
      EXPECT_GT(window.infoShows, infoShows);
      EXPECT_EQ(window.infoLeft, kW);
      EXPECT_EQ(window.messageLeft, kW);
      return;
    }
    if (pass >= 200) ctx.flags.StopRequested = true;
  };
  universes.Run();
  ASSERT_TRUE(previewed);

  EXPECT_EQ(shownDuringPreview, &universes.Labels());
  EXPECT_GT(box.presents, 10);
  EXPECT_GT(box.frame.CountLit(), 20);
  EXPECT_EQ(ctx.display.PixelSize, 2) << "the dialog's fields go into the display settings";
  EXPECT_EQ(ctx.display.FocalLength, 3.0f);
  // The universes went on where they were, without a new one.
  EXPECT_EQ(universes.UniversesBegun(0), 1);
  EXPECT_EQ(universes.UniversesBegun(1), 1);
  EXPECT_GT(universes.FramesDrawn(0) + universes.FramesDrawn(1), framesBefore);
  // Their run has ended: no labels of theirs are left shown.
  EXPECT_EQ(ctx.labels.Shown(), nullptr);
  universes.EndAll();
}

TEST_F(PreviewOverUniverses, APreviewWithNoWindowUnderneathRefreshesNoLabels) {
  // The Properties dialog on its own: no labels are shown, the preview draws its box only.
  ASSERT_EQ(ctx.labels.Shown(), nullptr);
  ApplyGalaxyThemesToTypes(ctx.galaxyTypes);
  PreviewRun preview(ctx, ctx.display, box, ctx.labels.Shown());
  int frames = 0;
  pump.onPass = [&](int) {
    if (++frames >= 400) ctx.flags.PreviewStopRequested = true;
  };
  const DialogPreviewFields fields{"1", "1", 0, "200", "5", "20", "0.99", "0.3", "0"};
  StartDialogPreview(preview.engine, preview.pacer, ctx.flags, box, fields);
  EXPECT_GT(box.presents, 100);
  EXPECT_EQ(window.messageSets + window.infoShows + window.clears + window.presents, 0);
  // 200 frames of 25 ms: refreshed at the first wait and 3 s later; the help line's colour
  // steps all the same.
  EXPECT_EQ(ctx.labels.InfoColorIndex, 2);
  universes.EndAll();
}

}  // namespace
}  // namespace vortisma
