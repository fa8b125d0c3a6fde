#include "platform/FrameRateMeter.h"

#include <gtest/gtest.h>

namespace vortisma {
namespace {

// Frames every stepMs from fromMs up to (not past) toMs; returns the last text.
std::string Frames(FrameRateMeter& meter, int64_t fromMs, int64_t toMs, int64_t stepMs) {
  std::string text;
  for (int64_t t = fromMs; t <= toMs; t += stepMs) text = meter.Frame(t);
  return text;
}

TEST(FrameRateMeterTest, CountsWholeSeconds) {
  FrameRateMeter meter;
  EXPECT_EQ(meter.Frame(5000), "FPS: ...");
  EXPECT_EQ(Frames(meter, 5025, 5975, 25), "FPS: ...") << "before the first whole second";
  EXPECT_EQ(meter.Frame(6000), "FPS: 40.0");
  EXPECT_EQ(Frames(meter, 6050, 7000, 50), "FPS: 20.0");
}

TEST(FrameRateMeterTest, AStopKeepsTheRateInsteadOfShowingNearZero) {
  FrameRateMeter meter;
  Frames(meter, 0, 3000, 25);
  ASSERT_EQ(meter.Frame(3025), "FPS: 40.0");
  // Ten minutes stopped, then frames at the same pace again.
  EXPECT_EQ(meter.Frame(603025), "FPS: 40.0");
  EXPECT_EQ(Frames(meter, 603050, 604000, 25), "FPS: 40.0");
  EXPECT_EQ(meter.Frame(604025), "FPS: 40.0") << "the first second after the stop counts";
  EXPECT_EQ(Frames(meter, 604125, 605025, 100), "FPS: 10.0") << "and the next ones follow";
}

TEST(FrameRateMeterTest, AVeryLongFrameDelayIsARateNotAStop) {
  FrameRateMeter meter;
  std::string text;
  for (int64_t t = 0; t <= 25000; t += 5000) text = meter.Frame(t);
  EXPECT_EQ(text, "FPS: 0.2");
}

}  // namespace
}  // namespace vortisma
