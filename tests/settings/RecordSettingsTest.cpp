// The universe and display settings as read from the store.
#include <gtest/gtest.h>

#include <algorithm>

#include "settings/DisplaySettingsTable.h"
#include "settings/UniverseSettingsTable.h"
#include "support/MemorySettingsBackend.h"

namespace vortisma {
namespace {

using testing::MemorySettingsBackend;

TEST(UniverseSettingsTable, AnEmptyStoreGivesTheDefaults) {
  MemorySettingsBackend backend;
  SettingsStore store(backend);
  const UniverseSettings u = ReadUniverseSettings(store);
  EXPECT_EQ(u.Stars, 2400);
  EXPECT_EQ(u.Galaxy, 32);
  EXPECT_EQ(u.STrail, 2);
  EXPECT_EQ(u.Expand, 3200.0f);
  EXPECT_EQ(u.ESteps, 300);
  // Exact comparison works because the default converts to the same nearest single as the literal.
  EXPECT_EQ(u.Persist, 0.99f);
  EXPECT_EQ(u.Symetry, 0.0f);
  EXPECT_EQ(u.Damping, 0.04f);
  EXPECT_EQ(u.HWRatio, 0.75f);
  EXPECT_EQ(u.NewFreq, 300);
  EXPECT_EQ(u.NewPctStEx, 40.0f);
  EXPECT_EQ(u.GSteps, 400);
  EXPECT_EQ(u.GPCtrl, 1);
  EXPECT_EQ(u.GCCtrl, 3);
  EXPECT_EQ(u.GVisit, 1);
  EXPECT_EQ(u.AmStar, 200);
  EXPECT_EQ(u.AmPers, 0.994f);
  EXPECT_EQ(u.AmCAge, 0.3f);
  EXPECT_EQ(u.Profile, 2);
  // Reading fills the record with defaults but does not store them.
  EXPECT_TRUE(backend.values.empty());
}

TEST(UniverseSettingsTable, ValuesAreReadWithTheirOwnKindsAndNotClamped) {
  MemorySettingsBackend backend;
  SettingsStore store(backend);
  backend.Set("Universe", "Universe_STrail", "2.5");       // single, rounded ties to even
  backend.Set("Universe", "Universe_NewPctStEx", "40.5");  // 16-bit integer held as single
  // An overflow counts as a valid number with the value 0, so the default 2400 is not used.
  backend.Set("Universe", "Universe_Stars", "99999");      // beyond 16 bits: 0
  backend.Set("Universe", "Universe_Galaxy", "5000");      // above the dialog's 999, kept
  backend.Set("Universe", "Universe_Persist", "7.25");
  // Text that is no number does bring in the default, here 200.
  backend.Set("Universe", "Universe_AmStar", "many");
  const UniverseSettings u = ReadUniverseSettings(store);
  EXPECT_EQ(u.STrail, 2);
  EXPECT_EQ(u.NewPctStEx, 40.0f);
  EXPECT_EQ(u.Stars, 0);
  EXPECT_EQ(u.Galaxy, 5000);
  EXPECT_EQ(u.Persist, 7.25f);
  EXPECT_EQ(u.AmStar, 200);
  // One table entry for each of the 19 members checked in the defaults test, so a new setting
  // needs a change in both places.
  EXPECT_EQ(UniverseSettingsFields().size(), 19u);
}

TEST(DisplaySettingsTable, AnEmptyStoreGivesTheDefaults) {
  MemorySettingsBackend backend;
  SettingsStore store(backend);
  const DisplaySettings d = ReadDisplaySettings(store);
  EXPECT_EQ(d.PixelSize, 1);
  EXPECT_EQ(d.FocalLength, 1.0f);
  EXPECT_EQ(d.LockMessage, "");
  EXPECT_EQ(d.TimeDelay, 25);
  EXPECT_EQ(d.EffectCycle, 0);
  EXPECT_FALSE(d.WindowResize);
  EXPECT_TRUE(backend.values.empty());
  // The text a dialog shows for a missing focal length.
  const auto fields = DisplaySettingsFields();
  const auto focal = std::find_if(fields.begin(), fields.end(),
                                  [](const auto& f) { return f.name == "FocalLength"; });
  // Stops the test here if the field is gone, since the next line dereferences the iterator.
  ASSERT_NE(focal, fields.end());
  // The table keeps the default as text. Going through the number and back would give "1" and
  // change what a dialog shows.
  EXPECT_EQ(DefaultTextOf(*focal), "1.0");
}

TEST(DisplaySettingsTable, RawValuesFromBothSections) {
  MemorySettingsBackend backend;
  SettingsStore store(backend);
  backend.Set("General", "PixelSize", "40");  // the caller applies the bounds
  backend.Set("General", "FocalLength", "0.5");
  backend.Set("General", "LockMessage", "Gone fishing");
  // Lies beyond 16 bits and must survive, so this value needs a wider read than the 16-bit
  // universe settings, where 99999 turned into 0.
  backend.Set("Advanced", "Adv_TimeDelay", "70000");
  // Negative numbers pass through as well; this read applies no lower bound.
  backend.Set("Advanced", "Adv_EffectCycle", "-3");
  const DisplaySettings d = ReadDisplaySettings(store);
  EXPECT_EQ(d.PixelSize, 40);
  EXPECT_EQ(d.FocalLength, 0.5f);
  EXPECT_EQ(d.LockMessage, "Gone fishing");
  EXPECT_EQ(d.TimeDelay, 70000);
  EXPECT_EQ(d.EffectCycle, -3);
}

// The stored text itself is compared, not its numeric value, so "1.0" and "01" count as false. The
// dialog's visit box differs: it converts first and is ticked for "1.0".
TEST(DisplaySettingsTable, WindowResizeIsTrueExactlyForTheText1) {
  const struct {
    const char* stored;
    bool resize;
  } cases[] = {{"1", true}, {"0", false}, {"1.0", false}, {"01", false}, {"yes", false},
               {"", false}};
  for (const auto& c : cases) {
    // A new backend for each case leaves the one value set below as the sole stored entry, so the
    // other settings take their defaults.
    MemorySettingsBackend backend;
    SettingsStore store(backend);
    backend.Set("Advanced", "Adv_WindowResize", c.stored);
    EXPECT_EQ(ReadDisplaySettings(store).WindowResize, c.resize) << c.stored;
  }
}

}  // namespace
}  // namespace vortisma
