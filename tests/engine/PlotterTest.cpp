/*
 * Checks how stars become pixels: the block drawn for each pixel size, clipping at the surface
 * edge, and the projection of a point in space to the screen. A recording surface keeps the list
 * of pixel calls as well as the resulting picture, so tests can compare either the order of
 * drawing or only what became visible. The plotter tests set up the world's display and view first
 * and construct the Plotter from them afterwards.
 */
#include "engine/Plotter.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "support/EngineWorld.h"
#include "support/RecordingSurface.h"

namespace vortisma {
namespace {

using testing::EngineWorld;
using testing::PixelCall;
using testing::RecordingSurface;

using Offsets = std::vector<std::pair<int, int>>;

std::vector<PixelCall> Expected(const Offsets& offsets, int x, int y, uint32_t colour) {
  std::vector<PixelCall> calls;
  // The vectors are later compared element by element, so the order of the offsets counts as much
  // as their positions.
  for (const auto& [dx, dy] : offsets) calls.push_back({x + dx, y + dy, colour});
  return calls;
}

TEST(PlotStar, DrawsTheBlockOfEveryPixelSizeInOrder) {
  // Two rows of three, the common start of sizes 6 to 9; the larger sizes add the third row one
  // pixel at a time. Size 2 is the odd one, drawing its right pixel first. Sizes outside 1 to 9
  // must make no call.
  const Offsets six = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}};
  auto plus = [](Offsets base, const Offsets& more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
  };
  const std::pair<int16_t, Offsets> cases[] = {
      {1, {{0, 0}}},
      {2, {{1, 0}, {0, 0}}},
      {3, {{0, 0}, {1, 0}, {0, 1}}},
      {4, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
      {5, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
      {6, six},
      {7, plus(six, {{0, 2}})},
      {8, plus(six, {{0, 2}, {1, 2}})},
      {9, plus(six, {{0, 2}, {1, 2}, {2, 2}})},
      {0, {}},
      {10, {}},
      {-1, {}},
  };
  for (const auto& [size, offsets] : cases) {
    RecordingSurface surface(32, 32);
    EngineWorld world(surface);
    world.display.PixelSize = size;
    const Plotter plot(world.view, world.display);
    plot.PlotStar(10, 20, 0x123456);
    EXPECT_EQ(surface.calls, Expected(offsets, 10, 20, 0x123456)) << "PixelSize " << size;
  }
}

TEST(PlotStar, BlocksReachingOverTheEdgeKeepOnlyTheirPixelsOnTheSurface) {
  RecordingSurface surface(8, 8);
  EngineWorld world(surface);
  world.display.PixelSize = 9;
  const Plotter plot(world.view, world.display);
  plot.PlotStar(INT32_MAX, INT32_MAX, 0xFFFFFF);  // must not overflow onto the surface
  plot.PlotStar(-2, -2, 0xFFFFFF);                // only its corner (0, 0) is on it
  // Two blocks of nine calls each: the recorder also counts calls that fall off the surface, while
  // the picture keeps only the pixels on it.
  EXPECT_EQ(surface.calls.size(), 18u);
  EXPECT_EQ(surface.picture.CountLit(), 1);
  EXPECT_EQ(surface.picture.PixelAt(0, 0), 0xFFFFFFu);
}

TEST(PlotStar, AFrameBufferIsWrittenDirectlyWithTheSameResult) {
  FrameBuffer direct(16, 16);
  RecordingSurface recorded(16, 16);
  for (int16_t size = 1; size <= 9; ++size) {
    direct.Clear();
    recorded.Clear();
    EngineWorld a(direct), b(recorded);
    a.display.PixelSize = b.display.PixelSize = size;
    const Plotter pa(a.view, a.display), pb(b.view, b.display);
    for (int i = 0; i < 5; ++i) {
      // The first star starts at x = -1, so the direct path has to clip at the left edge too. Each
      // star has its own colour, which makes a swapped or misplaced block show up.
      pa.PlotStar(3 * i - 1, 2 * i, 0x010203u * (i + 1));
      pb.PlotStar(3 * i - 1, 2 * i, 0x010203u * (i + 1));
    }
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        ASSERT_EQ(direct.PixelAt(x, y), recorded.picture.PixelAt(x, y))
            << "size " << size << " at " << x << "," << y;
      }
    }
  }
}

TEST(PlotStar, WithoutASurfaceNothingHappens) {
  FrameBuffer unused(4, 4);
  EngineWorld world(unused);
  // Set before the Plotter is constructed, so it starts out with no surface.
  world.view.DrawDC = nullptr;
  const Plotter plot(world.view, world.display);
  plot.PlotStar(1, 1, 0xFFFFFF);
  plot.SetPixel(1, 1, 0xFFFFFF);
  EXPECT_EQ(unused.CountLit(), 0);
}

TEST(Projection, RoundsTiesToEvenAfterAddingTheCentre) {
  ViewState v;
  v.CenterX = 127;  // an odd centre: rounding before adding it would give other pixels
  v.CenterY = 64;
  v.ProjScaleX = 128;
  v.ProjScaleY = 64;
  const Projection view(v);
  struct Case { float X, Y, Z; int32_t x, y; };
  // The screen x is CenterX + ProjScaleX x X / Z. For X = 1, Z = 256 that is 127 + 0.5 = 127.5,
  // which goes to the even 128; rounding 0.5 first would give 0 and then 127. The even CenterY
  // cannot show this difference.
  const Case cases[] = {
      {0, 0, 1, 127, 64},
      {1, 1, 1, 255, 128},   // X = Z and Y = Z: the scales past the centre
      {1, 2, 256, 128, 64},  // 127.5 -> 128, 64.5 -> 64
      {3, 6, 256, 128, 66},  // 128.5 -> 128, 65.5 -> 66
      {5, 10, 256, 130, 66}, // 129.5 -> 130, 66.5 -> 66
      {-1, -2, 256, 126, 64}, // 126.5 -> 126, 63.5 -> 64
  };
  for (const auto& c : cases) {
    const ScreenPoint p = view.Project(c.X, c.Y, c.Z);
    EXPECT_EQ(p.x, c.x) << c.X << " / " << c.Z;
    EXPECT_EQ(p.y, c.y) << c.Y << " / " << c.Z;
  }
  // A point so near the eye that no coordinate holds it lands off every surface.
  EXPECT_EQ(view.Project(1e30f, 0, 0.0011f).x, kOffSurface);
}

}  // namespace
}  // namespace vortisma
