/*
 * Checks the shared trigonometry, hue and colour-ramp tables against fixed values and general
 * rules. The suite builds them once, hue wheel before ramp, because the ramp takes its entries
 * from 25 on out of the wheel. Later tests read the same global tables, so the test that blanks
 * the wheel restores wheel and ramp before it checks anything.
 */
#include "engine/LookupTables.h"

#include <gtest/gtest.h>

#include <tuple>

namespace vortisma {
namespace {

struct Rgb3 { uint32_t r, g, b; };
Rgb3 Split(uint32_t c) { return {RedOf(c), GreenOf(c), BlueOf(c)}; }

class LookupTables : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    BuildTrigTables();
    BuildHueTable();
    BuildColorRamp();
  }
};

TEST_F(LookupTables, ARampBuiltBeforeTheHueWheelHasABlackTail) {
  // A copy by value, because fill(0) wipes the global wheel; the faulty ramp is copied for the
  // same reason before the rebuild.
  const auto wheel = HueTable;
  HueTable.fill(0);
  BuildColorRamp();
  const auto ramp = ColorRamp;
  HueTable = wheel;
  BuildColorRamp();
  EXPECT_EQ(ramp[0], 16777215u);
  EXPECT_EQ(ramp[24], Rgb(0, 255, 255));
  for (int i = 25; i < 100; ++i) EXPECT_EQ(ramp[static_cast<std::size_t>(i)], 0u) << i;
  EXPECT_EQ(ColorRamp[25], Rgb(55, 255, 255)) << "rebuilt in the right order";
}

TEST_F(LookupTables, TrigEndsCarryTheRunningSum) {
  EXPECT_EQ(CosTable[0], 1.0f);
  EXPECT_EQ(SinTable[0], 0.0f);
  // Index 1000 is half a turn and 500 a quarter. The summed angle ends slightly past both, so the
  // sine here and the cosine at 500 must be just below 0.
  EXPECT_EQ(CosTable[1000], -1.0f);
  EXPECT_LT(SinTable[1000], 0.0f);
  EXPECT_GT(SinTable[1000], -1e-4f);
  EXPECT_LT(CosTable[500], 0.0f);
  EXPECT_GT(CosTable[500], -1e-5f);
}

TEST_F(LookupTables, HueWheelCheckValues) {
  // A channel climbs from 55 to 255 in 60 steps and loses its fraction: 55 + 59 x 200 / 60 =
  // 251.67 is stored as 251. Entry 3 is 64 although the exact sum is 65, so recomputing the wheel
  // in exact arithmetic would fail here.
  const std::tuple<int, uint32_t, uint32_t, uint32_t> cases[] = {
      {0, 255, 55, 55},    {1, 255, 58, 55},   {3, 255, 64, 55},    {59, 255, 251, 55},
      {60, 255, 255, 55},  {61, 251, 255, 55}, {120, 55, 255, 55},  {180, 55, 255, 255},
      {240, 55, 55, 255},  {300, 255, 55, 255}, {359, 255, 55, 58},
  };
  for (const auto& [i, r, g, b] : cases) {
    const auto c = Split(HueTable[i]);
    EXPECT_EQ(c.r, r) << "hue " << i;
    EXPECT_EQ(c.g, g) << "hue " << i;
    EXPECT_EQ(c.b, b) << "hue " << i;
  }
}

TEST_F(LookupTables, EveryHueHasOneFullAndOnePaleChannel) {
  for (int i = 0; i < 360; ++i) {
    const auto c = Split(HueTable[i]);
    EXPECT_TRUE(c.r == 255 || c.g == 255 || c.b == 255) << i;
    EXPECT_TRUE(c.r == 55 || c.g == 55 || c.b == 55) << i;
  }
}

TEST_F(LookupTables, ColorRampCheckValues) {
  const std::tuple<int, uint32_t, uint32_t, uint32_t> cases[] = {
      {0, 255, 255, 255}, {1, 244, 255, 255}, {24, 0, 255, 255},  {25, 55, 255, 255},
      {26, 55, 254, 247}, {50, 48, 223, 48},  {75, 191, 191, 41}, {99, 161, 38, 35},
  };
  for (const auto& [i, r, g, b] : cases) {
    const auto c = Split(ColorRamp[i]);
    EXPECT_EQ(c.r, r) << "ramp " << i;
    EXPECT_EQ(c.g, g) << "ramp " << i;
    EXPECT_EQ(c.b, b) << "ramp " << i;
  }
  EXPECT_EQ(ColorRamp[0], 16777215u);
}

TEST_F(LookupTables, HueColorWrapsOutOfRangeIndices) {
  EXPECT_EQ(HueColor(240), HueTable[240]);
  EXPECT_EQ(HueColor(360), HueTable[0]);
  // 999 - 2 x 360 = 279.
  EXPECT_EQ(HueColor(999), HueTable[279]);
  EXPECT_EQ(HueColor(-1), HueTable[359]);
}

}  // namespace
}  // namespace vortisma
