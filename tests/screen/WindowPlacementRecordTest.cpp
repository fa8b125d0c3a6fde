#include "screen/WindowPlacementRecord.h"

#include <gtest/gtest.h>

#include "settings/SettingsStore.h"
#include "support/MemorySettingsBackend.h"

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

// The placement in the store: the design's when nothing is stored, and a window that does
// not know where it is (a Wayland client) keeps the stored place and stores only its size.
TEST(WindowPlacementStore, ReadsAndWrites) {
  testing::MemorySettingsBackend backend;
  SettingsStore store(backend);
  const PlacementTwips design = ReadWindowSize(store);
  EXPECT_EQ(FormatWindowSize(design), "01248012360544804560");
  EXPECT_EQ(ReadWindowState(store), 0);

  WriteWindowSize(store, {100, 200, 3000, 4000}, true);  // nothing stored: the design's place
  EXPECT_EQ(FormatWindowSize(ReadWindowSize(store)), "01248012360300004000");
  WriteWindowSize(store, {100, 200, 3000, 4000}, false);
  EXPECT_EQ(FormatWindowSize(ReadWindowSize(store)), "00100002000300004000");
  WriteWindowSize(store, {900, 900, 5000, 6000}, true);  // the stored place stays
  EXPECT_EQ(FormatWindowSize(ReadWindowSize(store)), "00100002000500006000");
  backend.Set("DisplayForm", "WindowSize", "  00100002000500006000 ");
  EXPECT_EQ(ReadWindowSize(store).height, 6000);  // spaces around the record do not count

  WriteWindowState(store, true);
  EXPECT_EQ(ReadWindowState(store), 2);
  WriteWindowState(store, false);
  EXPECT_EQ(ReadWindowState(store), 0);
  backend.Set("DisplayForm", "WindowState", "1");
  EXPECT_EQ(ReadWindowState(store), 1);  // minimised, as stored
}

}  // namespace
}  // namespace vortisma
