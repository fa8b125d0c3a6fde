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
  for (int16_t n = 1; n <= 5; ++n) {
    EXPECT_NE(CsvField(UniverseThemeRow(n), 19), "") << n;
    EXPECT_EQ(CsvField(UniverseThemeRow(n), 20), "") << n;
  }
  EXPECT_EQ(CsvField(UniverseThemeRow(3), 5), "0.9925");
  EXPECT_EQ(UniverseThemeColumnValue(11), "");
  EXPECT_EQ(UniverseThemeColumnValue(13), "Universe_NewPctStEx");
}

TEST(UniverseThemes, ThemeOneIsTheStoredDefaults) {
  testing::MemorySettingsBackend empty;
  SettingsStore store(empty);
  const UniverseSettings defaults = ReadUniverseSettings(store);
  UniverseSettings themed{};
  ASSERT_TRUE(ApplyUniverseTheme(1, themed));
  for (const auto& field : UniverseSettingsFields()) {
    EXPECT_EQ(FieldText(field, themed), FieldText(field, defaults)) << field.name;
  }
}

TEST(UniverseThemes, ThemeFourAndRepeatedApplication) {
  UniverseSettings u{};
  u.GVisit = 0;
  ASSERT_TRUE(ApplyUniverseTheme(4, u));
  EXPECT_EQ(u.Expand, 0.0f);
  EXPECT_EQ(u.ESteps, 0);
  EXPECT_EQ(u.AmStar, 1);
  EXPECT_EQ(u.GCCtrl, 0);
  EXPECT_EQ(u.NewPctStEx, 100.0f);
  EXPECT_EQ(u.GVisit, 1);
  UniverseSettings again = u;
  ApplyUniverseTheme(4, again);
  for (const auto& field : UniverseSettingsFields()) EXPECT_EQ(FieldText(field, again), FieldText(field, u));
  UniverseSettings untouched = u;
  EXPECT_FALSE(ApplyUniverseTheme(0, untouched));
  EXPECT_EQ(untouched.AmStar, 1);
}

}  // namespace
}  // namespace vortisma
