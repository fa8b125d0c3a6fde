/*
 * Checks what input does in each run mode. KeyAction and MouseDownAction are plain mappings from
 * mode and input to an action. MouseMoveRule keeps state: a reference point and the tick of its
 * last examination. Park or ParkWherePointerIs sets both up, after which Examine returns true when
 * a movement is far enough from that point to end the run.
 */
#include "screen/InputRules.h"

#include <gtest/gtest.h>

#include "engine/RunFlags.h"

namespace vortisma {
namespace {

using A = InputAction;

// Mode 0 tells the keys apart. In modes 1 and 2 the keys tried here all stop, F5 included, and in
// mode 3 even Escape does nothing.
TEST(InputRules, KeysByRunMode) {
  struct Case { int16_t mode; int key; A action; };
  const Case cases[] = {
      {0, kKeyEscape, A::Stop}, {0, kKeyF5, A::Restart}, {0, ' ', A::PropertiesThenRestart},
      {0, 'A', A::PropertiesThenRestart},
      {1, kKeyEscape, A::Stop}, {1, kKeyF5, A::Stop}, {1, ' ', A::Stop},
      {2, kKeyF5, A::Stop},     {2, 'Q', A::Stop},
      {3, kKeyEscape, A::None}, {3, ' ', A::None},
  };
  for (const auto& c : cases) EXPECT_EQ(KeyAction(c.mode, c.key), c.action) << c.mode << " " << c.key;
}

// The right button is where modes 1 and 2 differ: it opens the menu in the first and stops in the
// second.
TEST(InputRules, ButtonsByRunMode) {
  struct Case { int16_t mode; MouseButton button; A action; };
  const Case cases[] = {
      {0, MouseButton::Right, A::PopupMenu},  {0, MouseButton::Left, A::PropertiesThenRestart},
      {0, MouseButton::Middle, A::PropertiesThenRestart},
      {1, MouseButton::Right, A::PopupMenu},  {1, MouseButton::Left, A::Stop},
      {1, MouseButton::Middle, A::Stop},
      {2, MouseButton::Right, A::Stop},       {2, MouseButton::Left, A::Stop},
      {3, MouseButton::Left, A::None},        {3, MouseButton::Right, A::None},
  };
  for (const auto& c : cases) EXPECT_EQ(MouseDownAction(c.mode, c.button), c.action) << c.mode;
}

TEST(MouseMoveRule, GuardThresholdAndModes) {
  // 640 x 480: diagonal 800, so the threshold is 8 pixels from the park point (640, 240).
  for (int16_t mode : {RunModeInstalled, RunModeSaver}) {
    MouseMoveRule rule;
    // From 5000, tick 5999 is 999 ms later and ignored, while 6000 is exactly 1000 and examined,
    // which moves the stamp. The next examination is therefore due at 7000. On distance, 640 - 632
    // = 8 is still allowed and 640 - 631 = 9 ends the run.
    rule.Park(5000);
    EXPECT_FALSE(rule.Examine(mode, 5999, 640, 480, 0, 0)) << "inside the 1000 ms guard";
    EXPECT_EQ(rule.ParkTick, 5000u) << "an ignored movement leaves the stamp alone";
    EXPECT_FALSE(rule.Examine(mode, 6000, 640, 480, 632, 240)) << "exactly 8 pixels away";
    EXPECT_EQ(rule.ParkTick, 6000u);
    EXPECT_FALSE(rule.Examine(mode, 6500, 640, 480, 0, 0)) << "one examination per second";
    EXPECT_TRUE(rule.Examine(mode, 7000, 640, 480, 631, 240));
  }
  MouseMoveRule normal;
  normal.Park(0);
  // The position is far beyond the threshold, yet a normal start never ends by movement. The
  // examination still moves the stamp.
  EXPECT_FALSE(normal.Examine(RunModeNormal, 5000, 640, 480, 0, 0));
  EXPECT_EQ(normal.ParkTick, 5000u);
}

// The park point is (width, half the height): the threshold is measured from there on both
// axes.
TEST(MouseMoveRule, TheDistanceIsFromTheRightEdgeAtMidHeight) {
  struct Case { double x, y; bool ends; };
  // The distance is the straight line: (634, 245) is 6 and 5 pixels off, 11 if added but about 7.8
  // direct, so it does not end the run.
  const Case cases[] = {
      {640, 240, false}, {640, 232, false}, {640, 248, false},  // 8 pixels up or down
      {640, 231, true},  {640, 249, true},  {634, 245, false},  // sqrt(61) < 8
      {640, 480, true},  {640, 0, true},
  };
  for (const Case& c : cases) {
    MouseMoveRule rule;
    rule.Park(0);
    EXPECT_EQ(rule.Examine(RunModeSaver, 2000, 640, 480, c.x, c.y), c.ends) << c.x << ", " << c.y;
  }
}

// The guard compares the size of the signed difference with 1000. For 1500 after a park at 2000 an
// unsigned difference would be huge and would let the movement through; the signed one is -500 and
// holds it back. That ignored call leaves the stamp at 2000, so tick 500 is 1500 ms off and is
// examined.
TEST(MouseMoveRule, GuardUsesTheSignedTickDifference) {
  MouseMoveRule rule;
  rule.Park(0xFFFFFF00u);
  EXPECT_FALSE(rule.Examine(RunModeSaver, 0x00000100u, 640, 480, 0, 0));  // 512 ms later
  rule.Park(2000);
  EXPECT_FALSE(rule.Examine(RunModeSaver, 1500, 640, 480, 0, 0));  // clock behind: |-500|
  EXPECT_TRUE(rule.Examine(RunModeSaver, 500, 640, 480, 0, 0));    // |-1500|
}

}  // namespace
// Where the pointer cannot be parked (Wayland) the distance counts from the first position
// seen after the park, even one seen inside the guard; a park at the right edge again, or a
// new first position, starts over.
TEST(MouseMoveRule, WithoutParkingTheDistanceIsFromTheFirstPositionSeen) {
  MouseMoveRule rule;
  // Leaves the reference open. The call at 500 is too early to be examined but still records (100,
  // 100), from which the later calls measure 8 and then 9 pixels.
  rule.ParkWherePointerIs(0);
  EXPECT_FALSE(rule.Examine(RunModeSaver, 500, 640, 480, 100, 100)) << "first seen, in the guard";
  EXPECT_FALSE(rule.Examine(RunModeSaver, 1500, 640, 480, 108, 100)) << "8 pixels from it";
  EXPECT_TRUE(rule.Examine(RunModeSaver, 2500, 640, 480, 100, 109));
  EXPECT_FALSE(rule.Examine(RunModeNormal, 3500, 640, 480, 0, 0)) << "never in a normal start";

  rule.ParkWherePointerIs(10000);
  EXPECT_FALSE(rule.Examine(RunModeInstalled, 11000, 640, 480, 10, 10)) << "far from (w, h / 2): no matter";
  // Drops the recorded position. The calls around it are 1000 ms apart, so each one passes the
  // guard and its result depends on the distance alone.
  rule.MeasureFromNextSeen();
  EXPECT_FALSE(rule.Examine(RunModeInstalled, 12000, 640, 480, 10, 10)) << "a new first position";
  EXPECT_TRUE(rule.Examine(RunModeInstalled, 13000, 640, 480, 640, 240));

  // Brings back the fixed reference: (636, 240) is 4 pixels from (640, 240) but hundreds from the
  // (10, 10) recorded before, so false shows that the old position is gone.
  rule.Park(20000);
  EXPECT_FALSE(rule.Examine(RunModeSaver, 21000, 640, 480, 636, 240)) << "parked: (w, h / 2) again";
  EXPECT_TRUE(rule.Examine(RunModeSaver, 22000, 640, 480, 10, 10));
}

}  // namespace vortisma
