#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "engine/Flare.h"
#include "engine/Nova.h"
#include "support/EngineWorld.h"
#include "support/RecordingSurface.h"

namespace vortisma {
namespace {

using testing::EngineWorld;
using testing::RecordingSurface;

constexpr uint32_t kWhite = 16777215;

TEST(DrawFlare, PixelCountsFollowTheBandOfTheFractionLeft) {
  struct Case { int16_t left, length; size_t calls; };
  const Case cases[] = {
      {0, 10, 1},   {1, 10, 1},  // 1 of 10 is just below the single 0.1: centre only
      {11, 100, 3}, {19, 100, 3},  // A
      {2, 10, 5},   {3, 10, 7},  {4, 10, 9},  {5, 10, 13}, {6, 10, 17},
      {7, 10, 21},  {75, 100, 21},  // ... F8 F14
      {8, 10, 25},                  // F16 and G7 instead of F14
      {9, 10, 33},  {10, 10, 33},
      {3, 0, 1},  // no length: centre only
  };
  for (const auto& c : cases) {
    RecordingSurface surface(200, 200);
    EngineWorld world(surface);
    DrawFlare(Plotter(world.view, world.display), 100, 100, 1.0f, c.left, c.length, 1.0f, kWhite);
    EXPECT_EQ(surface.calls.size(), c.calls) << c.left << "/" << c.length;
    // with a spread of one pixel per unit every point is distinct
    EXPECT_EQ(surface.Points().size(), c.calls) << c.left << "/" << c.length;
  }
}

TEST(DrawFlare, AFullFlareHasItsRingsAtTheirUnits) {
  RecordingSurface surface(200, 200);
  EngineWorld world(surface);
  DrawFlare(Plotter(world.view, world.display), 100, 100, 2.0f, 10, 10, 4.0f, kWhite);  // s = 2
  std::set<std::pair<int32_t, int32_t>> expected = {{0, 0}};
  auto cross = [&](int k) { expected.insert({{-k, 0}, {k, 0}, {0, -k}, {0, k}}); };
  auto diagonals = [&](int k) { expected.insert({{-k, -k}, {k, -k}, {-k, k}, {k, k}}); };
  cross(1); cross(2); diagonals(4); cross(8); cross(16); diagonals(7); cross(32); diagonals(11);
  std::set<std::pair<int32_t, int32_t>> got;
  for (const auto& [x, y] : surface.Points()) got.insert({(x - 100) / 2, (y - 100) / 2});
  EXPECT_EQ(got, expected);
  EXPECT_EQ(surface.calls.size(), 33u);
}

TEST(DrawFlare, TheFourteenUnitCrossBelongsToTheSeventhBandOnly) {
  RecordingSurface surface(200, 200);
  EngineWorld world(surface);
  DrawFlare(Plotter(world.view, world.display), 100, 100, 1.0f, 3, 4, 1.0f, kWhite);
  EXPECT_EQ(surface.calls.size(), 21u);
  EXPECT_EQ(surface.picture.PixelAt(114, 100), kWhite);
  EXPECT_EQ(surface.picture.PixelAt(100, 86), kWhite);
  EXPECT_EQ(surface.picture.PixelAt(116, 100), 0u);
}

TEST(DrawFlare, ASmallSpreadDrawsTheCentreOnly) {
  RecordingSurface surface(200, 200);
  EngineWorld world(surface);
  // s = 1 / 32 exactly is not above the limit
  DrawFlare(Plotter(world.view, world.display), 100, 100, 32.0f, 10, 10, 1.0f, kWhite);
  EXPECT_EQ(surface.calls.size(), 1u);
}

TEST(DrawFlare, RingPointsRoundTiesToEven) {
  RecordingSurface surface(64, 64);
  EngineWorld world(surface);
  // s = 0.25: the 2-unit ring lies half a pixel either side of the centre.
  DrawFlare(Plotter(world.view, world.display), 11, 20, 4.0f, 4, 10, 1.0f, kWhite);
  ASSERT_EQ(surface.calls.size(), 9u);  // centre, A, B, C, D
  // A and B (0.25 off) round onto the centre; C: 10.5 -> 10 and 11.5 -> 12; D: 19.5 and 20.5 -> 20.
  EXPECT_EQ(surface.Points(), (std::set<std::pair<int32_t, int32_t>>{{11, 20}, {10, 20}, {12, 20}}));
}

TEST(DrawFlare, FlaresIgnorePixelSize) {
  RecordingSurface surface(200, 200);
  EngineWorld world(surface);
  world.display.PixelSize = 9;
  DrawFlare(Plotter(world.view, world.display), 100, 100, 1.0f, 10, 10, 1.0f, kWhite);
  EXPECT_EQ(surface.calls.size(), 33u);
}

TEST(DrawNova, LayersBehindTheEyeAreLeftOut) {
  struct Case { float Z, scale; size_t calls; };
  const Case cases[] = {
      {0.05f, 1.0f, 65},   // Z - 0.1 and Z - 0.2 are not positive: layers 0, 1 and 3
      {0.15f, 1.0f, 85},   // Z - 0.2 only is not positive
      {1.0f, 1.0f, 97},    // all five layers
      {1000.0f, 1.0f, 1},  // spread 1/1000: centre only
  };
  for (const auto& c : cases) {
    RecordingSurface surface(400, 400);
    EngineWorld world(surface);
    DrawNova(Plotter(world.view, world.display), 0.0f, 0.0f, c.Z, 40, kWhite, 40, c.scale);
    EXPECT_EQ(surface.calls.size(), c.calls) << "Z " << c.Z;
  }
}

TEST(DrawNova, TheBurstGrowsWithTheFramesRun) {
  // Layer 0's 32-unit cross is the outermost point on the centre row: at round(32 x s).
  struct Case { int16_t left; int32_t reach; };
  const Case cases[] = {
      {100, 3},  // first frame: growth 1, s = 0.1, 3.2 -> 3
      {91, 14},  // tenth frame: growth 10^0.6375 = 4.340, 13.89 -> 14
      {1, 60},   // hundredth frame: growth 100^0.6375 = 18.84, 60.28 -> 60
  };
  for (const auto& c : cases) {
    RecordingSurface surface(400, 400);
    EngineWorld world(surface);  // centre (200, 200)
    DrawNova(Plotter(world.view, world.display), 0.0f, 0.0f, 10.0f, c.left, kWhite, 100, 1.0f);
    int32_t reach = 0;
    for (const auto& call : surface.calls) {
      if (call.y == 200) reach = std::max(reach, call.x - 200);
    }
    EXPECT_EQ(reach, c.reach) << "left " << c.left;
  }
}

TEST(FlareAndNova, DrawingAgainInBlackRestoresABlackSurface) {
  for (int16_t pixelSize : {1, 4}) {
    for (int16_t left = 1; left <= 12; ++left) {
      FrameBuffer surface(300, 300);
      EngineWorld world(surface);
      world.display.PixelSize = pixelSize;
      world.display.FocalLength = 1.7f;
      const Plotter plot(world.view, world.display);
      DrawFlare(plot, 137, 151, 0.37f, left, 12, 0.23f, kWhite);
      DrawNova(plot, 0.031f, -0.017f, 0.33f, left, 0x00FFFF, 12, 0.77f);
      ASSERT_GT(surface.CountLit(), 30);
      DrawFlare(plot, 137, 151, 0.37f, left, 12, 0.23f, 0);
      DrawNova(plot, 0.031f, -0.017f, 0.33f, left, 0, 12, 0.77f);
      EXPECT_EQ(surface.CountLit(), 0) << "left " << left << " size " << pixelSize;
    }
  }
}

}  // namespace
}  // namespace vortisma
