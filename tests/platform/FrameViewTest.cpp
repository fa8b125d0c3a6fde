#include "platform/FrameView.h"
#include "platform/PixelBatch.h"

#include <gtest/gtest.h>

#include <vector>

namespace vortisma {
namespace {

constexpr uint32_t kRed = 255;

TEST(FrameView, WritesLandInItsAreaAndStopAtItsEdges) {
  FrameBuffer frame(40, 20);
  FrameView view(frame);
  view.SetArea({10, 5, 8, 6});
  EXPECT_EQ(view.Width(), 8);
  EXPECT_EQ(view.Height(), 6);
  struct Case {
    int32_t x, y;
    bool lands;
  };
  const Case cases[] = {{0, 0, true},  {7, 5, true},  {8, 0, false}, {0, 6, false},
                        {-1, 2, false}, {3, -1, false}, {7, 0, true},  {0, 5, true}};
  for (const Case& c : cases) {
    frame.Clear();
    view.SetPixel(c.x, c.y, kRed);
    EXPECT_EQ(frame.CountLit(), c.lands ? 1 : 0) << c.x << "," << c.y;
    if (c.lands) {
      EXPECT_EQ(frame.PixelAt(10 + c.x, 5 + c.y), kRed) << c.x << "," << c.y;
      EXPECT_EQ(view.PixelAt(c.x, c.y), kRed);
    }
  }
}

TEST(FrameView, ClearingItBlackensOnlyItsAreaAndMarksItChanged) {
  FrameBuffer frame(64, 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 64; ++x) frame.SetPixel(x, y, kRed);
  }
  std::vector<PixelRect> rects;
  frame.Dirty().Take(rects, 100);
  FrameView view(frame);
  view.SetArea({3, 2, 70, 5});  // reaches past the frame's right edge
  view.Clear();
  EXPECT_EQ(frame.CountLit(), 64 * 16 - 61 * 5);
  EXPECT_EQ(frame.PixelAt(2, 2), kRed);
  EXPECT_EQ(frame.PixelAt(3, 2), 0u);
  EXPECT_EQ(frame.PixelAt(63, 6), 0u);
  EXPECT_EQ(frame.PixelAt(3, 7), kRed);
  rects.clear();
  frame.Dirty().Take(rects, 100);
  ASSERT_FALSE(rects.empty());
  // The cleared pixels' lit bits went with them: black written over them is no change.
  view.SetPixel(0, 0, 0);
  rects.clear();
  frame.Dirty().Take(rects, 100);
  EXPECT_TRUE(rects.empty()) << "black over black is no change";
  // The pixels beside the area kept theirs: erasing one of them is a change to show.
  struct Beside {
    int32_t x, y;
  };
  for (const Beside b : {Beside{2, 3}, Beside{0, 2}, Beside{5, 7}, Beside{10, 1}}) {
    frame.SetPixel(b.x, b.y, 0);
    rects.clear();
    frame.Dirty().Take(rects, 100);
    EXPECT_FALSE(rects.empty()) << "erasing " << b.x << "," << b.y;
  }
}

TEST(FrameView, ClearingAWideAreaKeepsTheLitBitsOfEveryRowBesideIt) {
  // Rows of 200 pixels: an area from 40 to 170 covers whole 64-pixel words of the lit bits
  // and parts of others, in every row.
  FrameBuffer frame(200, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 200; ++x) frame.SetPixel(x, y, kRed);
  }
  FrameView view(frame);
  view.SetArea({40, 0, 130, 4});
  view.Clear();
  EXPECT_EQ(frame.CountLit(), 4 * 70);
  std::vector<PixelRect> rects;
  frame.Dirty().Take(rects, 100);
  for (int y = 0; y < 4; ++y) {
    for (int x : {0, 39, 170, 199}) {
      frame.SetPixel(x, y, 0);
      rects.clear();
      frame.Dirty().Take(rects, 100);
      EXPECT_FALSE(rects.empty()) << "erasing " << x << "," << y;
    }
  }
}

TEST(FrameView, ClearingKeepsWritesHeldBackOutsideTheArea) {
  FrameBuffer frame(32, 8);
  FrameView view(frame);
  view.SetArea({16, 0, 16, 8});
  {
    const PixelBatch batch(&view);  // a batch over a view holds back the frame's writes
    frame.SetPixel(1, 1, kRed);
    view.SetPixel(1, 1, kRed);
    view.Clear();
    EXPECT_EQ(frame.PixelAt(1, 1), kRed);
  }
  EXPECT_EQ(frame.PixelAt(17, 1), 0u);
  EXPECT_EQ(frame.CountLit(), 1);
}

}  // namespace
}  // namespace vortisma
