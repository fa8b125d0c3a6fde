/*
 * Checks the text record of a window's place: left, top, width and height, each padded with zeros
 * to five digits. FormatWindowSize writes it and ParseWindowSize cuts it by position, without
 * separators.
 */
#include "screen/WindowPlacementRecord.h"

#include <gtest/gtest.h>

namespace vortisma {
namespace {

TEST(WindowSizeRecord, FormatsTwentyDigitsWithNegativeCornersAsZero) {
  EXPECT_EQ(FormatWindowSize({1248, 1236, 5448, 4560}), "01248012360544804560");
  EXPECT_EQ(FormatWindowSize({-60, -15, 19200, 14400}), "00000000001920014400");
  EXPECT_EQ(FormatWindowSize({0, 0, 7, 123456}).size(), 21u);  // wider numbers keep their digits
}

TEST(WindowSizeRecord, ParsesFieldsByPosition) {
  struct Case { const char* text; PlacementTwips p; };
  // The third text is cut into "00abc", "12x45", "05448" and "045". Reading stops at the first
  // character that is no digit, which gives 0, 12, 5448 and 45.
  const Case cases[] = {
      {"01248012360544804560", {1248, 1236, 5448, 4560}},
      {"0124801236", {1248, 1236, 0, 0}},           // short record: missing fields are 0
      {"00abc12x4505448045", {0, 12, 5448, 45}},     // a field counts its leading digits
      {"", {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    const PlacementTwips p = ParseWindowSize(c.text);
    EXPECT_EQ(p.left, c.p.left) << c.text;
    EXPECT_EQ(p.top, c.p.top) << c.text;
    EXPECT_EQ(p.width, c.p.width) << c.text;
    EXPECT_EQ(p.height, c.p.height) << c.text;
  }
}

}  // namespace
}  // namespace vortisma
