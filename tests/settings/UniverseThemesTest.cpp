/*
 * Checks the built-in universe themes, first as raw table text and then as applied to a settings
 * record. The themes are numbered 1 to 5; 0 is the entry for no theme, with a name but no row, and
 * applying it must fail without touching the record. The expected values are written out here a
 * second time, so a change to a theme has to be made in both places.
 */
#include "settings/UniverseThemes.h"

#include <gtest/gtest.h>

#include "common/General.h"
#include "settings/UniverseSettingsTable.h"
#include "support/MemorySettingsBackend.h"

namespace vortisma {
namespace {

TEST(UniverseThemes, NamesAndRows) {
  EXPECT_EQ(UniverseThemeName(0), "< NONE >");
  EXPECT_EQ(UniverseThemeName(2), "Stylized:  Neon / Warp Speed");
  EXPECT_EQ(UniverseThemeName(5), "Trans-Galactic Tour in Fly-By Mode");
  EXPECT_EQ(UniverseThemeName(6), "");
  EXPECT_EQ(UniverseThemeRow(0), "");
  EXPECT_EQ(UniverseThemeRow(6), "");
  // Field 19 is the last one filled in each row and 20 lies past the end, so a row with a value
  // too many or too few is caught.
  for (int16_t n = 1; n <= 5; ++n) {
    EXPECT_NE(CsvField(UniverseThemeRow(n), 19), "") << n;
    EXPECT_EQ(CsvField(UniverseThemeRow(n), 20), "") << n;
  }
  // This is the Universe_Persist value of theme 3 in the table below, and it pins the index at
  // which a row is read.
  EXPECT_EQ(CsvField(UniverseThemeRow(3), 5), "0.9925");
  // Column 11 belongs to no setting, so columns cannot be matched to settings by counting.
  EXPECT_EQ(UniverseThemeColumnValue(11), "");
  EXPECT_EQ(UniverseThemeColumnValue(13), "Universe_NewPctStEx");
}

TEST(UniverseThemes, ThemeOneIsTheStoredDefaults) {
  testing::MemorySettingsBackend empty;
  SettingsStore store(empty);
  // With an empty backend each value read is its default, so theme 1 and the defaults have to be
  // changed together.
  const UniverseSettings defaults = ReadUniverseSettings(store);
  UniverseSettings themed{};
  ASSERT_TRUE(ApplyUniverseTheme(1, themed));
  for (const auto& field : UniverseSettingsFields()) {
    EXPECT_EQ(FieldText(field, themed), FieldText(field, defaults)) << field.name;
  }
}

TEST(UniverseThemes, ThemeFourAndRepeatedApplication) {
  UniverseSettings u{};
  // Cleared beforehand to show that applying a theme switches it back to 1.
  u.GVisit = 0;
  ASSERT_TRUE(ApplyUniverseTheme(4, u));
  EXPECT_EQ(u.Expand, 0.0f);
  EXPECT_EQ(u.ESteps, 0);
  EXPECT_EQ(u.AmStar, 1);
  EXPECT_EQ(u.GCCtrl, 0);
  EXPECT_EQ(u.NewPctStEx, 100.0f);
  EXPECT_EQ(u.GVisit, 1);
  // Applying the same theme to its own result must change nothing, so no value may build on the
  // one before it.
  UniverseSettings again = u;
  ApplyUniverseTheme(4, again);
  for (const auto& field : UniverseSettingsFields()) EXPECT_EQ(FieldText(field, again), FieldText(field, u));
  UniverseSettings untouched = u;
  EXPECT_FALSE(ApplyUniverseTheme(0, untouched));
  EXPECT_EQ(untouched.AmStar, 1);
}

// Every value of the universe theme table, theme by theme.
TEST(UniverseThemes, EachThemeSetsEveryValueOfItsColumn) {
  struct Row { const char* value; float themes[5]; };
  const Row rows[] = {
      {"Universe_Stars", {2400, 2000, 2000, 2500, 2300}},
      {"Universe_Galaxy", {32, 48, 64, 32, 32}},
      {"Universe_STrail", {2, 20, 1, 2, 2}},
      {"Universe_Expand", {3200, 5000, 3500, 0, 3200}},
      {"Universe_ESteps", {300, 200, 600, 0, 300}},
      {"Universe_Persist", {0.99, 0.98, 0.9925, 0.99, 0.99}},
      {"Universe_Symetry", {0, 0, 0.25, 0, 0}},
      {"Universe_Damping", {0.04, 0.05, 0.005, 0.04, 0.05}},
      {"Universe_HWRatio", {0.75, 0.65, 0.8, 1, 0.75}},
      {"Universe_Profile", {2, 2, 2, 2, 4}},
      {"Universe_NewFreq", {300, 200, 300, 400, 200}},
      {"Universe_NewPctStEx", {40, 50, 75, 100, 40}},
      {"Universe_GSteps", {400, 125, 300, 300, 275}},
      {"Universe_GPCtrl", {1, 2, 2, 3, 2}},
      {"Universe_GCCtrl", {3, 4, 4, 0, 1}},
      {"Universe_AmStar", {200, 200, 500, 1, 300}},
      {"Universe_AmPers", {0.994, 0.99, 0.996, 0.99, 0.994}},
      {"Universe_AmCAge", {0.3, 0.5, 0.15, 0.5, 0.4}},
  };
  for (int16_t n = 1; n <= 5; ++n) {
    // The record starts from zero for each theme, so a value that was not set cannot pass on what
    // an earlier theme left.
    UniverseSettings u{};
    ASSERT_TRUE(ApplyUniverseTheme(n, u));
    EXPECT_EQ(u.GVisit, 1);
    for (const Row& r : rows) {
      const auto* field = FindSettingField(UniverseSettingsFields(), r.value);
      // The lookup is by name and gives null for an unknown one; stopping here keeps the next line
      // from following it.
      ASSERT_NE(field, nullptr) << r.value;
      // Both sides are compared as singles, because 0.99 as a double is not equal to 0.99 as a
      // float. Themes count from 1, so theme 3 is found at index 2.
      EXPECT_EQ(static_cast<float>(FieldNumber(*field, u)), r.themes[n - 1]) << "theme " << n << " " << r.value;
    }
  }
}

}  // namespace
}  // namespace vortisma
