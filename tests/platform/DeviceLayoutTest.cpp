// The outputs' areas in a frame of device pixels: the desktop's layout at the largest scale,
// each area its output's own device size; no two areas overlap.
#include "platform/DeviceLayout.h"

#include <gtest/gtest.h>

namespace vortisma {
namespace {

// One desktop and its expected layout; areas[i] is the area expected for outputs[i], so both lists
// keep the same order.
struct LayoutCase {
  const char* what;
  std::vector<LogicalOutput> outputs;
  std::vector<PixelRect> areas;
  PixelRect frame;
};

// Right and bottom edges are exclusive, so areas that only touch do not overlap: one ending at x
// 2560 and one starting there pass.
bool Overlap(const PixelRect& a, const PixelRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(DeviceLayout, AreasAreTheDesktopAtTheLargestScaleEachOfItsOwnDeviceSize) {
  // Origins are taken from the desktop's top left corner and multiplied by the largest scale,
  // while sizes use each output's own. With 1 left of 2, the corner is (-1920, 0): A lands at (0,
  // 100 * 2) and keeps 1920x1080, B lands at (1920 * 2, 0) as 2560x1600, and the frame is 3840 +
  // 2560 = 6400 wide.
  const LayoutCase cases[] = {
      {"one output, unscaled", {{{0, 0, 1280, 720}, 1.0, "A"}}, {{0, 0, 1280, 720}}, {0, 0, 1280, 720}},
      {"one output at 1.5: its mode", {{{0, 0, 1280, 720}, 1.5, "A"}}, {{0, 0, 1920, 1080}}, {0, 0, 1920, 1080}},
      {"side by side at one scale: the desktop in device pixels",
       {{{0, 0, 960, 540}, 2.0, "A"}, {{960, 0, 640, 360}, 2.0, "B"}},
       {{0, 0, 1920, 1080}, {1920, 0, 1280, 720}},
       {0, 0, 3200, 1080}},
      {"2 beside 1.5: the second starts at its place times 2, its own size at 1.5",
       {{{0, 0, 1280, 720}, 2.0, "A"}, {{1280, 0, 1280, 720}, 1.5, "B"}},
       {{0, 0, 2560, 1440}, {2560, 0, 1920, 1080}},
       {0, 0, 4480, 1440}},
      {"1 left of 2, the desktop not at 0,0",
       {{{-1920, 100, 1920, 1080}, 1.0, "A"}, {{0, 0, 1280, 800}, 2.0, "B"}},
       {{0, 200, 1920, 1080}, {3840, 0, 2560, 1600}},
       {0, 0, 6400, 1600}},
      {"stacked, a fraction that rounds: 1.25 of 1366 is 1707.5",
       {{{0, 0, 1366, 768}, 1.25, "A"}, {{0, 768, 1366, 768}, 1.0, "B"}},
       {{0, 0, 1708, 960}, {0, 960, 1366, 768}},
       {0, 0, 1708, 1728}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    const OutputAreas areas = LayOutInDevicePixels(c.outputs);
    // Stops the test on a count mismatch, since the loop indexes the expected lists by the
    // result's size.
    ASSERT_EQ(areas.size(), c.areas.size());
    for (std::size_t i = 0; i < areas.size(); ++i) {
      EXPECT_EQ(areas[i].rect, c.areas[i]) << i;
      EXPECT_EQ(areas[i].scale, c.outputs[i].scale) << i;
      EXPECT_EQ(areas[i].name, c.outputs[i].name) << i;
      // The first output in the list is the primary one.
      EXPECT_EQ(areas[i].primary, i == 0) << i;
      for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(areas[i].rect, areas[j].rect)) << j << " " << i;
    }
    EXPECT_EQ(FrameOf(areas), c.frame);
  }
  // With no outputs there are no areas, and their frame is the zero rectangle.
  EXPECT_TRUE(LayOutInDevicePixels({}).empty());
  EXPECT_EQ(FrameOf({}), (PixelRect{}));
}

// The point is scaled by its own area's 1.5: 100.5 * 1.5 = 150.75 and 20 * 1.5 = 30.
TEST(DeviceLayout, ASurfacePointIsItsAreasOriginPlusThePointAtTheScale) {
  const OutputArea area{{2560, 0, 1920, 1080}, 1.5, false, "B"};
  double x = 0, y = 0;
  SurfaceToFrame(area, 100.5, 20, x, y);
  EXPECT_DOUBLE_EQ(x, 2560 + 150.75);
  EXPECT_DOUBLE_EQ(y, 30);
}

}  // namespace
}  // namespace vortisma
