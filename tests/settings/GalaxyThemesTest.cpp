#include "settings/GalaxyThemes.h"

#include <gtest/gtest.h>

#include "common/General.h"
#include "settings/GalaxyTypeTable.h"

namespace vortisma {
namespace {

TEST(GalaxyThemes, NamesAreTwentyThreeCharactersWide) {
  EXPECT_EQ(GalaxyThemeName(0), "< NONE >" + std::string(15, ' '));
  EXPECT_EQ(GalaxyThemeName(1), "Classical Galaxy       ");
  EXPECT_EQ(GalaxyThemeName(15), "Unstable Star Activity ");
  EXPECT_EQ(GalaxyThemeName(16), "Dark Matter Sparklers  ");
  for (int16_t n = 0; n <= 16; ++n) {
    const std::string name = GalaxyThemeName(n);
    EXPECT_EQ(name.size(), 23u) << n;
    EXPECT_EQ(name.back(), ' ') << n;
    EXPECT_NE(name.front(), ' ') << n;
  }
  EXPECT_EQ(GalaxyThemeName(17), "");
  EXPECT_EQ(GalaxyThemeName(-1), "");
}

TEST(GalaxyThemes, RowsHoldThirtyNineNumbers) {
  EXPECT_EQ(GalaxyThemeRow(0), "");
  EXPECT_EQ(GalaxyThemeRow(17), "");
  EXPECT_EQ(CsvField(GalaxyThemeRow(1), 0), "2000");
  EXPECT_EQ(CsvField(GalaxyThemeRow(14), 12), "359.85");
  for (int16_t n = 1; n <= 16; ++n) {
    const std::string row = GalaxyThemeRow(n);
    EXPECT_EQ(CsvField(row, 6), "0") << n;     // the only plane, "Y-Z"
    EXPECT_NE(CsvField(row, 38), "") << n;
    EXPECT_EQ(CsvField(row, 39), "") << n;
  }
}

TEST(GalaxyThemes, InstalledTypesCarryTheThemeValues) {
  GalaxyTypes types{};
  ApplyGalaxyThemesToTypes(types);
  const GalaxyType& classical = types[0];
  EXPECT_EQ(classical.Name, "Classical Galaxy       ");
  EXPECT_EQ(classical.Percent, 10);
  EXPECT_EQ(classical.Radius, 200.0f);
  EXPECT_EQ(classical.Rotation, 500.0f);
  EXPECT_EQ(classical.Distance, 300.0f);
  EXPECT_EQ(classical.ColorMult, 2000.0f);
  EXPECT_EQ(classical.GHW_Ratio, 0.65f);
  EXPECT_EQ(classical.AngleTInc, 0.07f);
  EXPECT_EQ(classical.HueStart, 240);
  EXPECT_EQ(classical.CometCPersist, 0.9975f);
  const GalaxyType& dark = types[15];
  EXPECT_EQ(dark.Name, "Dark Matter Sparklers  ");
  EXPECT_EQ(dark.ColorComp, 4);
  EXPECT_EQ(dark.CometFreq, 0.0f);
  EXPECT_EQ(dark.NewFreq, 1200);
  EXPECT_EQ(types[13].AngleTInc, 359.85f);
  EXPECT_EQ(types[14].NewFrames, 5);
  EXPECT_EQ(types[14].CometSpeed, 1600.0f);
  EXPECT_EQ(types[8].Profile, 6);
  EXPECT_EQ(types[4].HeightExp, 0.02f);
}

TEST(GalaxyThemes, EveryThemeValueIsAlreadyInsideTheClamps) {
  GalaxyTypes types{};
  ApplyGalaxyThemesToTypes(types);
  for (int i = 0; i < kGalaxyTypeCount; ++i) {
    GalaxyType clamped = types[i];
    ClampGalaxyType(clamped);
    for (const auto& field : GalaxyTypeFields()) {
      EXPECT_EQ(FieldText(field, clamped), FieldText(field, types[i]))
          << "theme " << i + 1 << " " << field.name;
    }
  }
}

TEST(GalaxyThemes, ApplyingOneThemeLeavesNameAndPercent) {
  GalaxyType t{};
  t.Name = "Mine";
  t.Percent = 55;
  ApplyGalaxyThemeColumns(3, t);
  EXPECT_EQ(t.Name, "Mine");
  EXPECT_EQ(t.Percent, 55);
  EXPECT_EQ(t.ColorMult, 2750.0f);
  EXPECT_EQ(t.Profile, 2);
  GalaxyType untouched{};
  ApplyGalaxyThemeColumns(0, untouched);
  EXPECT_EQ(untouched.Radius, 0.0f);
}

}  // namespace
}  // namespace vortisma
