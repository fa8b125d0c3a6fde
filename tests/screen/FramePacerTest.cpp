/*
 * Checks the wait between frames, the label refresh that goes with it and the count that ends an
 * effect. The clock and the event pump are fakes that share one time: sleeping in the pump moves
 * the clock, so delays can be compared exactly. A test stamps a frame, then waits; the wait
 * handles events, presents the target and returns true when a stop was requested.
 */
#include "screen/FramePacer.h"

#include <gtest/gtest.h>

#include "engine/LookupTables.h"
#include "support/FakePlatform.h"

namespace vortisma {
namespace {

using testing::FakeClock;
using testing::FakeEventPump;
using testing::RecordingTarget;

// The flags, display settings and frame count are shared with the pacer, so a test can change them
// after construction and the next call sees it. Later members are built from earlier ones, which
// fixes their order.
struct PacerFixture : ::testing::Test {
  FakeClock clock;
  FakeEventPump pump{clock};
  RunFlags flags;
  DisplaySettings display;
  RecordingTarget target{640, 480};
  int32_t effectFrames = 0;
  LabelRefresh labels{clock, flags, display};
  FramePacer pacer{clock, pump, flags, display, effectFrames, &target};
  void SetUp() override {
    pacer.RefreshLabels(labels, &target);
    // Label time counts from tick 0, so this start makes the first refresh due; a tick below 3000
    // would not.
    clock.now = 100000;
  }
};

TEST_F(PacerFixture, ZeroOrNegativeDelayCostsExactlyOneEventPass) {
  for (int32_t delay : {0, -5}) {
    display.TimeDelay = delay;
    pump.passes = 0;
    pacer.StampFrame();
    EXPECT_FALSE(pacer.FrameDelay());
    EXPECT_EQ(pump.passes, 1) << delay;
    EXPECT_EQ(pump.waits, 0) << delay;
  }
}

TEST_F(PacerFixture, WaitsFromTheFrameStampAndSleepsInsteadOfSpinning) {
  display.TimeDelay = 25;
  pacer.StampFrame();
  clock.now += 10;  // drawing the frame took 10 ms
  EXPECT_FALSE(pacer.FrameDelay());
  EXPECT_EQ(clock.now - pacer.LastFrameTick, 25u);
  // Drawing used 10 of the 25 ms, which leaves 15 to sleep.
  EXPECT_EQ(pump.sleptMs, 15);
  EXPECT_LE(pump.passes, 3);
  EXPECT_EQ(target.presents, 1);
}

TEST_F(PacerFixture, AFrameThatTookLongerThanTheDelayPassesAfterOneEventPass) {
  display.TimeDelay = 25;
  pacer.StampFrame();
  clock.now += 40;
  EXPECT_FALSE(pacer.FrameDelay());
  EXPECT_EQ(pump.passes, 1);
}

TEST_F(PacerFixture, TheDelayIsMeasuredAcrossTheTickWrap) {
  display.TimeDelay = 25;
  clock.now = 0xFFFFFFF0u;
  pacer.StampFrame();
  EXPECT_FALSE(pacer.FrameDelay());
  // The elapsed time has to be an unsigned difference: 9 - 0xFFFFFFF0 is 25 in 32 bits. Testing
  // whether the clock is at or past stamp + 25, which wraps to 9, would end the wait at once.
  EXPECT_EQ(clock.now, 0xFFFFFFF0u + 25u);  // wrapped to 9
}

TEST_F(PacerFixture, AStopRequestedDuringTheWaitReturnsAtThatPass) {
  display.TimeDelay = 1000;
  // The first pass finds no stop and the wait goes on; the flag set in the second ends it long
  // before the 1000 ms are over.
  pump.onPass = [&](int pass) {
    if (pass == 2) flags.StopRequested = true;
  };
  pacer.StampFrame();
  EXPECT_TRUE(pacer.FrameDelay());
  EXPECT_EQ(pump.passes, 2);
  // While the flag stays set every wait returns at once.
  EXPECT_TRUE(pacer.FrameWait());
  EXPECT_EQ(pump.passes, 3);
}

TEST_F(PacerFixture, LabelsRefreshEveryThreeSecondsAndTheHelpLineCyclesColours) {
  BuildHueTable();
  display.TimeDelay = 0;
  display.LockMessage = "Gone fishing";
  flags.FirstRun = true;
  // Six colours and then the first again, so the seventh refresh shows the wrap.
  const uint32_t expected[] = {Rgb(0, 255, 0),   Rgb(0, 255, 255), Rgb(255, 0, 0),
                               Rgb(255, 0, 255), Rgb(255, 255, 0), Rgb(0, 0, 255),
                               Rgb(0, 255, 0)};
  // The first wait of a process refreshes at once (LastInfoTick starts at 0).
  pacer.FrameWait();
  ASSERT_EQ(target.infoShows, 1);
  EXPECT_EQ(target.info,
            "Welcome to Vortisma 1.0.  Press Spacebar for Properties, F5 to Refresh, Escape to Exit.");
  EXPECT_EQ(target.message, "Gone fishing");
  EXPECT_EQ(target.messageLeft, 0);
  EXPECT_EQ(target.messageWidth, 640);
  EXPECT_EQ(target.infoLeft, 0);
  EXPECT_EQ(target.infoTop, 480 - 19);
  EXPECT_EQ(target.infoWidth, 640);
  EXPECT_EQ(target.infoColour, expected[0]);
  for (int i = 1; i < 7; ++i) {
    // The limit is inclusive: 2999 ms after a refresh nothing is due, and one more makes 3000.
    clock.now += 2999;
    pacer.FrameWait();
    EXPECT_EQ(target.infoShows, i) << "refreshed early";
    clock.now += 1;
    pacer.FrameWait();
    ASSERT_EQ(target.infoShows, i + 1);
    EXPECT_EQ(target.infoColour, expected[i]) << i;
  }
}

// Each of the four waits falls when a refresh is due, so the zero counts come from the unset flag
// and the empty message, not from the timing.
TEST_F(PacerFixture, WithoutFirstRunTheHelpLineNeverShowsAndAnEmptyMessageIsLeftAlone) {
  display.TimeDelay = 0;
  for (int i = 0; i < 4; ++i) {
    pacer.FrameWait();
    clock.now += 3000;
  }
  EXPECT_EQ(target.infoShows, 0);
  EXPECT_EQ(target.messageSets, 0);
}

// Unlike the timed refresh, a reset also acts on an empty message; otherwise the old text would
// stay on the screen.
TEST_F(PacerFixture, ResetMessageEmptiesClearsThenShows) {
  display.LockMessage = "Hi";
  target.message = "old";
  labels.ResetMessage(target);
  EXPECT_EQ(target.clears, 1);
  EXPECT_EQ(target.message, "Hi");
  display.LockMessage = "";
  labels.ResetMessage(target);
  EXPECT_EQ(target.message, "");
}

TEST_F(PacerFixture, ARefreshWithoutLabelsShowsNothingButTheClockAndColourGoOn) {
  pacer.RefreshLabels(labels, nullptr);
  display.LockMessage = "x";
  flags.FirstRun = true;
  EXPECT_FALSE(pacer.FrameWait());
  EXPECT_EQ(labels.InfoColorIndex, 1);  // the colour still steps
  EXPECT_EQ(labels.LastInfoTick, clock.now);
  EXPECT_EQ(target.messageSets + target.infoShows, 0);
}

// The waits are 3000 ms apart, enough for a refresh each time if labels had been attached to this
// pacer.
TEST_F(PacerFixture, APlainFrameWaitShowsItsTargetAndLeavesTheLabelsAlone) {
  // A run without labels (the credits, a snapshot) takes no label step.
  FramePacer plain(clock, pump, flags, display, effectFrames, &target);
  display.LockMessage = "x";
  flags.FirstRun = true;
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(plain.FrameWait());
    clock.now += 3000;
  }
  EXPECT_EQ(target.presents, 3);
  EXPECT_EQ(target.messageSets + target.infoShows, 0);
  EXPECT_EQ(labels.InfoColorIndex, 0);
  plain.ClearDrawing();
  EXPECT_EQ(target.clears, 1);
}

// A length of zero or less never finishes and leaves the count at 0. With 3, the third call
// returns true and the sixth does not: reaching the length does not start the count again,
// RestartEffectCycle does.
TEST_F(PacerFixture, EffectCycleCountsToItsLength) {
  display.EffectCycle = 0;
  EXPECT_FALSE(pacer.EffectCycleDone());
  display.EffectCycle = -2;
  EXPECT_FALSE(pacer.EffectCycleDone());
  EXPECT_EQ(pacer.EffectFrameCount(), 0);
  display.EffectCycle = 3;
  const bool expected[] = {false, false, true, false, false, false};
  for (bool e : expected) EXPECT_EQ(pacer.EffectCycleDone(), e);
  pacer.RestartEffectCycle();
  EXPECT_FALSE(pacer.EffectCycleDone());
  EXPECT_FALSE(pacer.EffectCycleDone());
  EXPECT_TRUE(pacer.EffectCycleDone());
}

TEST_F(PacerFixture, TheEffectCycleCountIsTheProgramsAcrossRuns) {
  // One preview after another: the count goes on from where the last one left it.
  display.EffectCycle = 3;
  EXPECT_FALSE(pacer.EffectCycleDone());
  EXPECT_FALSE(pacer.EffectCycleDone());
  // The new pacer gets the same counter, already at 2, so its first call reaches 3. Counting needs
  // no target.
  FramePacer next(clock, pump, flags, display, effectFrames, nullptr);
  EXPECT_TRUE(next.EffectCycleDone());
  EXPECT_EQ(effectFrames, 3);
}

}  // namespace
}  // namespace vortisma
