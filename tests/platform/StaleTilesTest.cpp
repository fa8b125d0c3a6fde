// A buffer that missed frames gets each changed tile once, as runs along the rows of tiles,
// clipped to the buffer; a new buffer is stale as a whole.
#include <gtest/gtest.h>

#include <vector>

#include "platform/StaleTiles.h"

namespace vortisma {
namespace {

std::vector<PixelRect> Drained(StaleTiles& tiles) {
  std::vector<PixelRect> out;
  tiles.Drain([&](const PixelRect& r) { out.push_back(r); });
  return out;
}

TEST(StaleTiles, ANewBufferIsStaleAsAWholeThenNothingIs) {
  StaleTiles tiles;
  tiles.Resize(50, 20);
  EXPECT_TRUE(tiles.All());
  EXPECT_EQ(Drained(tiles), (std::vector<PixelRect>{{0, 0, 50, 20}}));
  EXPECT_TRUE(Drained(tiles).empty());
  tiles.MarkAll();
  EXPECT_EQ(Drained(tiles), (std::vector<PixelRect>{{0, 0, 50, 20}}));
}

TEST(StaleTiles, MarkedRectanglesComeBackAsRunsOfWholeTiles) {
  struct Case {
    const char* what;
    std::vector<PixelRect> marked;
    std::vector<PixelRect> drained;
  };
  // A 50 x 20 buffer: tiles of 16 x 8, the last column 2 pixels wide, the last row 4 high.
  const Case cases[] = {
      {"one pixel", {{17, 9, 1, 1}}, {{16, 8, 16, 8}}},
      {"two frames over the same tiles", {{0, 0, 20, 4}, {5, 2, 20, 3}}, {{0, 0, 32, 8}}},
      {"runs apart in a row", {{0, 0, 1, 1}, {33, 0, 1, 1}}, {{0, 0, 16, 8}, {32, 0, 16, 8}}},
      {"clipped at the right and bottom edges", {{40, 10, 30, 30}}, {{32, 8, 18, 8}, {32, 16, 18, 4}}},
      {"outside, or empty", {{-10, -10, 5, 5}, {60, 0, 5, 5}, {10, 10, 0, 3}}, {}},
      {"reaching in from the left", {{-5, 0, 6, 1}}, {{0, 0, 16, 8}}},
  };
  for (const Case& c : cases) {
    StaleTiles tiles;
    tiles.Resize(50, 20);
    Drained(tiles);
    for (const PixelRect& r : c.marked) tiles.Mark(r);
    EXPECT_EQ(Drained(tiles), c.drained) << c.what;
    EXPECT_TRUE(Drained(tiles).empty()) << c.what << ": drained twice";
  }
}

}  // namespace
}  // namespace vortisma
