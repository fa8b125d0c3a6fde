/*
 * Checks the built-in galaxy themes at three levels: the names, the rows of comma-separated
 * numbers, and the galaxy types filled from them. Themes are numbered 1 to 16, with 0 for none,
 * while the types are indexed from 0, so theme n lands in types[n - 1]. ApplyGalaxyThemesToTypes
 * fills the whole set with names and percentages, and ApplyGalaxyThemeColumns puts one theme into
 * one type. The expected numbers are written out again here so that a slip in the rows shows.
 */
#include "settings/GalaxyThemes.h"

#include <gtest/gtest.h>

#include "common/General.h"
#include "settings/GalaxyTypeTable.h"

namespace vortisma {
namespace {

TEST(GalaxyThemes, NamesAreTwentyThreeCharactersWide) {
  // Eight characters and 15 blanks make the 23.
  EXPECT_EQ(GalaxyThemeName(0), "< NONE >" + std::string(15, ' '));
  EXPECT_EQ(GalaxyThemeName(1), "Classical Galaxy       ");
  EXPECT_EQ(GalaxyThemeName(15), "Unstable Star Activity ");
  EXPECT_EQ(GalaxyThemeName(16), "Dark Matter Sparklers  ");
  for (int16_t n = 0; n <= 16; ++n) {
    const std::string name = GalaxyThemeName(n);
    EXPECT_EQ(name.size(), 23u) << n;
    // Even the longest text ends in a blank: "Unstable Star Activity" has 22 characters, one short
    // of the width.
    EXPECT_EQ(name.back(), ' ') << n;
    EXPECT_NE(name.front(), ' ') << n;
  }
  // Numbers outside 0 to 16 give an empty string, on either side.
  EXPECT_EQ(GalaxyThemeName(17), "");
  EXPECT_EQ(GalaxyThemeName(-1), "");
}

TEST(GalaxyThemes, RowsHoldThirtyNineNumbers) {
  // Number 0 has a name but no row, so code that reads fields must expect an empty row for it.
  EXPECT_EQ(GalaxyThemeRow(0), "");
  EXPECT_EQ(GalaxyThemeRow(17), "");
  EXPECT_EQ(CsvField(GalaxyThemeRow(1), 0), "2000");
  EXPECT_EQ(CsvField(GalaxyThemeRow(14), 12), "359.85");
  for (int16_t n = 1; n <= 16; ++n) {
    const std::string row = GalaxyThemeRow(n);
    EXPECT_EQ(CsvField(row, 6), "0") << n;     // the only plane, "Y-Z"
    // Fields count from 0, so text in field 38 and none in field 39 means exactly 39 numbers.
    EXPECT_NE(CsvField(row, 38), "") << n;
    EXPECT_EQ(CsvField(row, 39), "") << n;
  }
}

TEST(GalaxyThemes, InstalledTypesCarryTheThemeValues) {
  // Starts from zeroed types, so the nonzero values below can only have come from the themes.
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
  // Numbers checked on this theme and on the four below each occur in a single theme for their
  // field (ColorComp is 4 here and 3 in the other fifteen), so rows shifted by one would fail.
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

// Every value of the theme tables, against the installed types: a wrong digit in
// a row shows as another galaxy.
TEST(GalaxyThemes, InstalledTypesCarryEveryValueOfTheThemeTables) {
  // The order of these names must match the columns of the table "first" below, since name and
  // number are paired by index alone; the second list pairs with "second" in the same way.
  const char* const firstNames[] = {"Radius", "Rotation", "Distance", "ColorMult", "RadiusExp",
                                    "HeightExp", "GHW_Ratio", "AngleTilt", "AngleTInc", "HueStart",
                                    "HWheelInc", "ColorComp", "Profile"};
  const char* const secondNames[] = {"NewFreq", "NewFrames", "NewExtMult", "NovaFreq",
                                     "NovaFrames", "NovaExtMult", "CometFreq", "CometStars",
                                     "CometOrbit", "CometSpeed", "CometSWind", "CometSPersist",
                                     "CometCPersist"};
  // Columns 1 to 3 and 7 to 16 of the theme table, theme by theme.
  const float first[16][13] = {
      {200, 500, 300, 2000, 2, 2, 0.65, 240, 0.07, 240, 0.01, 3, 0},
      {1250, 1000, 1600, 700, 2, 2, 0.15, 300, 0.0175, 0, 0.001, 3, 1},
      {225, 400, 300, 2750, 1, 1, 1, 20, 0.1, 120, 0, 3, 2},
      {150, 350, 250, 400, 2, 1.4, 4, 20, 0.2, 60, 0.04, 3, 1},
      {360, 600, 450, 6000, 1, 0.02, 0.5, 20, 0.2, 240, 0, 3, 0},
      {200, 600, 250, 1200, 1.6, 1.6, 0.68, 20, 0.1, 240, 0.005, 3, 0},
      {200, 1000, 225, 7500, 0.1, 1, 0.5, 160, 359, 240, 0.1, 3, 2},
      {200, 500, 275, 8000, 0.2, 0.2, 1, 60, 0.1, 180, 0.05, 3, 2},
      {150, 400, 300, 720, 1.3, 0.7, 3, 45, 0.25, 60, 0.004, 3, 6},
      {500, 500, 600, 1000, 1, 1, 1.5, 45, 0.1, 330, 0, 3, 5},
      {250, 6000, 300, 1200, 2, 2, 1, 20, 0.3, 210, 0.002, 3, 4},
      {200, 300, 225, 1000, 5, 5, 3, 20, 0.125, 330, 0.005, 3, 4},
      {500, 600, 675, 9000, 2, 0.05, 0.75, 90, 0.1, 250, 0.001, 3, 2},
      {200, 200, 320, 3200, 3, 3, 2, 170, 359.85, 180, 0.0002, 3, 3},
      {200, 500, 250, 800, 2, 2, 0.75, 20, 0.1, 240, 0.25, 3, 0},
      {200, 600, 200, 2000, 2, 2, 0.75, 20, 0.1, 0, 0, 4, 0},
  };
  // Columns 17 to 22 and 27 to 33.
  const float second[16][13] = {
      {400, 10, 250, 200, 25, 500, 200, 50, 100, 100, 200, 0.94, 0.9975},
      {300, 10, 250, 100, 100, 4000, 200, 50, 200, 100, 200, 0.94, 0.9975},
      {200, 20, 1000, 100, 30, 500, 200, 100, 100, 100, 200, 0.94, 0.9975},
      {400, 10, 200, 200, 20, 1000, 200, 50, 400, 100, 200, 0.94, 0.9975},
      {250, 10, 250, 200, 25, 1500, 600, 50, 25, 100, 800, 0.94, 0.995},
      {250, 10, 200, 100, 20, 1000, 1000, 50, 125, 150, 2500, 0.94, 0.9975},
      {400, 10, 200, 200, 20, 500, 200, 50, 250, 100, 200, 0.94, 0.9975},
      {400, 10, 200, 200, 20, 800, 200, 50, 150, 100, 300, 0.94, 0.9975},
      {300, 10, 275, 120, 20, 600, 200, 50, 100, 100, 500, 0.94, 0.9975},
      {300, 10, 200, 125, 50, 1500, 200, 75, 200, 125, 300, 0.94, 0.9975},
      {250, 10, 250, 125, 20, 500, 1200, 100, 600, 300, 2000, 0.94, 0.995},
      {250, 10, 250, 200, 30, 2000, 200, 250, 100, 100, 300, 0.96, 0.9975},
      {250, 10, 250, 200, 20, 500, 200, 50, 0, 300, 2000, 0.94, 0.9975},
      {300, 10, 500, 150, 20, 4000, 600, 40, 0, 100, 1000, 0.95, 0.995},
      {500, 5, 2000, 250, 10, 8000, 1000, 200, 0, 1600, 0, 0.94, 0.9},
      {1200, 10, 360, 150, 40, 1000, 0, 200, 150, 200, 400, 0.95, 0.925},
  };
  GalaxyTypes types{};
  ApplyGalaxyThemesToTypes(types);
  // Finds the field by its settings name, so a wrong entry in the field table fails here as well
  // as a wrong digit in a row.
  const auto check = [&](int theme, const char* name, float want) {
    const auto* field = FindSettingField(GalaxyTypeFields(), std::string("Galaxy_") + name);
    // Inside a lambda, ASSERT_NE returns from the lambda only: the null field is not read, and the
    // loop goes on with the next name.
    ASSERT_NE(field, nullptr) << name;
    // The cast compares at the precision of the tables: a value such as 0.07 has no exact binary
    // form and differs between float and double.
    EXPECT_EQ(static_cast<float>(FieldNumber(*field, types[static_cast<std::size_t>(theme)])), want)
        << "theme " << theme + 1 << " " << name;
  };
  for (int theme = 0; theme < 16; ++theme) {
    for (int c = 0; c < 13; ++c) check(theme, firstNames[c], first[theme][c]);
    for (int c = 0; c < 13; ++c) check(theme, secondNames[c], second[theme][c]);
  }
}

// The clamps must leave each theme as it is; otherwise a theme would change as soon as its type
// was clamped. Clamping works on a copy, and the comparison uses the text of each field in the
// table, so a new field is covered without a change here.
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

// Here the type keeps its own name and percentage, whereas ApplyGalaxyThemesToTypes overwrites
// both, setting the percentage to 10.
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
  // Theme 0 has no row, so the call changes nothing and the radius stays at its initial zero.
  ApplyGalaxyThemeColumns(0, untouched);
  EXPECT_EQ(untouched.Radius, 0.0f);
}

}  // namespace
}  // namespace vortisma
