// The frame buffer's record of what changed: which rectangles a window is told to send.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>
#include <random>
#include <vector>

#include "platform/FrameBuffer.h"
#include "platform/PixelBatch.h"

namespace vortisma {
namespace {

std::vector<PixelRect> Take(FrameBuffer& f, std::size_t maxRects = 1000) {
  std::vector<PixelRect> rects;
  f.Dirty().Take(rects, maxRects);
  return rects;
}

TEST(FrameBufferDirty, NewAttachedAndClearedBuffersAreWhollyChanged) {
  FrameBuffer f(20, 10);
  EXPECT_EQ(Take(f), (std::vector<PixelRect>{{0, 0, 20, 10}}));
  EXPECT_TRUE(Take(f).empty());
  f.SetPixel(3, 3, 0xFF);
  f.Clear();
  EXPECT_EQ(Take(f), (std::vector<PixelRect>{{0, 0, 20, 10}}));
  EXPECT_EQ(f.CountLit(), 0);

  std::vector<uint32_t> memory(6 * 4, 0x12345678u);
  f.Attach(memory.data(), 6, 4);
  EXPECT_EQ(f.Data(), memory.data());
  EXPECT_EQ(memory[5], FrameBuffer::ToRgb32(0));  // attached memory starts black
  EXPECT_EQ(Take(f), (std::vector<PixelRect>{{0, 0, 6, 4}}));
  f.SetPixel(5, 3, 0xFFFFFF);
  EXPECT_EQ(memory[23], 0xFFFFFFFFu);
  EXPECT_EQ(Take(f), (std::vector<PixelRect>{{0, 0, 6, 4}}));  // its one tile, cut to the frame

  f.Attach(nullptr, 6, 4);
  EXPECT_EQ(f.Width(), 0);
  f.SetPixel(0, 0, 1);  // ignored, no memory
  EXPECT_TRUE(Take(f).empty());
}

// Pixels lit in a fresh frame of w x h (after its first picture was taken), and the
// rectangles taken then; taking again finds nothing.
struct Case {
  const char* name;
  std::vector<std::pair<int, int>> lit;
  std::vector<PixelRect> expected;
};
void ExpectRectangles(int w, int h, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    FrameBuffer f(w, h);
    Take(f);  // the first picture is shown
    for (auto [x, y] : c.lit) f.SetPixel(x, y, 0x00FF00);
    EXPECT_EQ(Take(f), c.expected) << c.name;
    EXPECT_TRUE(Take(f).empty()) << c.name << ": taking starts over";
  }
}

TEST(FrameBufferDirty, RectanglesOfTheChangedTiles) {
  // Tiles are 16 pixels wide and 8 high.
  const std::vector<Case> cases = {
      {"one pixel, its tile", {{10, 3}}, {{0, 0, 16, 8}}},
      {"tile at the frame's edge is cut", {{99, 45}}, {{96, 40, 4, 6}}},
      {"two pixels of one tile", {{0, 0}, {15, 7}}, {{0, 0, 16, 8}}},
      {"runs two tiles apart join", {{0, 0}, {48, 0}}, {{0, 0, 64, 8}}},
      {"runs three tiles apart do not", {{0, 0}, {64, 0}}, {{0, 0, 16, 8}, {64, 0, 16, 8}}},
      {"same columns on rows below grow one rectangle", {{16, 0}, {17, 8}, {18, 16}},
       {{16, 0, 16, 24}}},
      {"different columns stay apart", {{16, 0}, {32, 8}}, {{16, 0, 16, 8}, {32, 8, 16, 8}}},
      {"a gap in the rows stays apart", {{16, 0}, {16, 16}}, {{16, 0, 16, 8}, {16, 16, 16, 8}}},
      {"side by side columns grow each", {{0, 0}, {80, 0}, {0, 8}, {80, 8}},
       {{0, 0, 16, 16}, {80, 0, 16, 16}}},
  };
  ExpectRectangles(100, 46, cases);
}

// A colour always marks its tile; black marks only a pixel that was lit, which the buffer
// knows without reading the pixel, through clears, new sizes and attached memory.
// Rows of more than 64 tiles: runs that reach from one word of marks into the next.
TEST(FrameBufferDirty, RunsAcrossWideRowsOfTiles) {
  // 2100 pixels: 132 tiles a row, the last one 4 pixels wide.
  const std::vector<Case> cases = {
      {"tiles 63 and 64 are one run", {{1008, 0}, {1024, 0}}, {{1008, 0, 32, 8}}},
      {"tiles 127 and 128 are one run", {{2032, 9}, {2048, 9}}, {{2032, 8, 32, 8}}},
      {"the last tile is cut", {{2099, 0}}, {{2096, 0, 4, 8}}},
      {"a run of 64 from tile 64", {{1024, 0}, {1040, 0}, {1056, 0}, {1072, 0}},
       {{1024, 0, 64, 8}}},
      {"far apart in different words", {{0, 0}, {2099, 0}}, {{0, 0, 16, 8}, {2096, 0, 4, 8}}},
  };
  ExpectRectangles(2100, 16, cases);
  FrameBuffer f(2100, 16);
  Take(f);
  f.Dirty().MarkRect({5, 3, 2090, 2});  // tiles 0..130 of row 0
  EXPECT_EQ(Take(f), (std::vector<PixelRect>{{0, 0, 2096, 8}}));
  f.Dirty().MarkRect({1020, 8, 1100, 1});  // tiles 63..131 of row 1
  EXPECT_EQ(Take(f), (std::vector<PixelRect>{{1008, 8, 1092, 8}}));
}

TEST(FrameBufferDirty, BlackMarksOnlyWhereAPixelWasLit) {
  FrameBuffer f(64, 64);
  Take(f);
  f.SetPixel(5, 5, 0);  // already black
  f.SetPixel(-1, 5, 0xFF);  // outside
  f.SetPixel(64, 5, 0xFF);
  f.SetPixel(5, 64, 0xFF);
  f.SetPixel(5, -1, 0xFF);
  EXPECT_FALSE(f.Dirty().Any());
  f.SetPixel(63, 63, 0xFF);
  EXPECT_EQ(Take(f), (std::vector<PixelRect>{{48, 56, 16, 8}}));
  f.SetPixel(63, 63, 0);  // erased: a change
  EXPECT_EQ(Take(f), (std::vector<PixelRect>{{48, 56, 16, 8}}));
  f.SetPixel(63, 63, 0);  // erased again: nothing left to erase
  f.SetPixel(62, 63, 0);  // its neighbour was never lit
  EXPECT_FALSE(f.Dirty().Any());

  // Pixels lit before a clear, a resize or an attach are black after it.
  std::vector<uint32_t> memory(64 * 64, 0x12345678u);
  const std::vector<std::function<void()>> blackenings = {
      [&] { f.Clear(); }, [&] { f.Resize(64, 64); },
      [&] { f.Attach(memory.data(), 64, 64); }};
  for (std::size_t k = 0; k < blackenings.size(); ++k) {
    f.SetPixel(1, 1, 0xFF);
    f.SetPixel(40, 20, 0xFFFFFF);
    blackenings[k]();
    Take(f);
    f.SetPixel(1, 1, 0);
    f.SetPixel(40, 20, 0);
    EXPECT_FALSE(f.Dirty().Any()) << "blackening " << k;
    f.SetPixel(40, 20, 0x10);
    f.SetPixel(40, 20, 0);
    EXPECT_EQ(Take(f), (std::vector<PixelRect>{{32, 16, 16, 8}})) << "blackening " << k;
  }
}

TEST(FrameBufferDirty, MarkedRectanglesAndTheWholeFrame) {
  FrameBuffer f(40, 40);
    Take(f);  // the first picture is shown
  f.Dirty().MarkRect({-5, 30, 12, 100});  // cut to the frame: x 0..6, y 30..39
  EXPECT_EQ(Take(f), (std::vector<PixelRect>{{0, 24, 16, 16}}));
  f.Dirty().MarkRect({50, 0, 4, 4});     // wholly outside
  EXPECT_FALSE(f.Dirty().Any());
  f.MarkAllChanged();
  EXPECT_EQ(Take(f), (std::vector<PixelRect>{{0, 0, 40, 40}}));
}

// Random pictures: every changed pixel lies in a rectangle, every rectangle in the frame,
// no two overlap, and a cap on their number is kept.
TEST(FrameBufferDirty, RectanglesCoverEveryChangeWithinTheCap) {
  std::mt19937 gen(11);
  for (int round = 0; round < 40; ++round) {
    const int w = 1 + static_cast<int>(gen() % (round % 4 == 0 ? 2400 : 300));
    const int h = 1 + static_cast<int>(gen() % 200);
    FrameBuffer f(w, h);
    Take(f);  // the first picture is shown
    std::vector<uint32_t> before(f.Data(), f.Data() + static_cast<std::size_t>(w) * h);
    const int writes = static_cast<int>(gen() % 2000);
    for (int i = 0; i < writes; ++i) {
      f.SetPixel(static_cast<int>(gen() % (w + 4)) - 2, static_cast<int>(gen() % (h + 4)) - 2,
                 gen() % 3 == 0 ? 0 : gen() & 0xFFFFFF);
    }
    const std::size_t cap = round % 3 == 0 ? 1 + gen() % 6 : 100000;
    const std::vector<PixelRect> rects = Take(f, cap);
    ASSERT_LE(rects.size(), cap);
    std::vector<int> cover(static_cast<std::size_t>(w) * h, 0);
    for (const PixelRect& r : rects) {
      ASSERT_FALSE(r.Empty());
      ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= w && r.y + r.h <= h);
      for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) ++cover[static_cast<std::size_t>(y) * w + x];
      }
    }
    for (int i = 0; i < w * h; ++i) {
      if (cap == 100000) {
        ASSERT_LE(cover[i], 1) << "overlap at " << i % w << "," << i / w;
      }
      if (f.Data()[i] != before[i]) {
        ASSERT_GE(cover[i], 1) << "missed " << i % w << "," << i / w;
      }
    }
  }
}

// Writes held back in a batch end as the same writes done at once: the same pixels and the
// same changed tiles, with each pixel written many times over in its order (colours and
// black), over many rows, past the log's size (it is done mid-batch), nested.
TEST(FrameBufferDirty, BatchedWritesEndAsTheSameWritesDoneAtOnce) {
  std::mt19937 gen(5);
  for (int round = 0; round < 30; ++round) {
    const int w = 1 + static_cast<int>(gen() % 500);
    const int h = 1 + static_cast<int>(gen() % 120);
    FrameBuffer direct(w, h), batched(w, h);
    Take(direct);
    Take(batched);
    // A few pixels hit over and over, so that their order decides what stays.
    std::vector<std::pair<int, int>> spots;
    for (int k = 0; k < 1 + round % 7; ++k) {
      spots.emplace_back(static_cast<int>(gen() % w), static_cast<int>(gen() % h));
    }
    for (int frame = 0; frame < 3; ++frame) {
      batched.BeginBatch();
      if (round % 2 == 1) batched.BeginBatch();
      const int writes = static_cast<int>(gen() % 9000);
      for (int i = 0; i < writes; ++i) {
        int x = static_cast<int>(gen() % (w + 4)) - 2;
        int y = static_cast<int>(gen() % (h + 4)) - 2;
        if (gen() % 2 == 0) std::tie(x, y) = spots[gen() % spots.size()];
        const uint32_t colour = gen() % 2 == 0 ? 0 : gen() & 0xFFFFFF;
        direct.SetPixel(x, y, colour);
        batched.SetPixel(x, y, colour);
      }
      if (round % 2 == 1) batched.EndBatch();
      batched.EndBatch();
      ASSERT_TRUE(std::equal(direct.Data(), direct.Data() + static_cast<std::size_t>(w) * h,
                             batched.Data()))
          << w << "x" << h << " frame " << frame;
      ASSERT_EQ(Take(batched), Take(direct)) << w << "x" << h << " frame " << frame;
    }
  }

  // What is held back is done before the pixels or the changes are handed out, and dropped
  // when the frame is cleared or resized.
  FrameBuffer f(64, 64);
  Take(f);
  f.BeginBatch();
  f.SetPixel(3, 4, 0xFF);
  EXPECT_EQ(f.Data()[4 * 64 + 3], FrameBuffer::ToRgb32(0xFF));
  f.SetPixel(40, 40, 0xFF);
  EXPECT_EQ(Take(f), (std::vector<PixelRect>{{0, 0, 16, 8}, {32, 40, 16, 8}}));
  f.SetPixel(5, 5, 0xFF);
  f.Clear();
  f.SetPixel(6, 6, 0xFF);
  f.EndBatch();
  EXPECT_EQ(f.CountLit(), 1);
  EXPECT_EQ(f.PixelAt(6, 6), 0xFFu);
  f.BeginBatch();
  f.SetPixel(8, 8, 0xFF);
  f.Resize(64, 64);
  f.EndBatch();
  EXPECT_EQ(f.CountLit(), 0);
  {
    const PixelBatch batch(&f);
    f.SetPixel(7, 7, 0xFF);
  }
  EXPECT_EQ(f.PixelAt(7, 7), 0xFFu);
}

}  // namespace
}  // namespace vortisma
