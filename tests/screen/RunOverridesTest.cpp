/*
 * Checks how options given for one run are laid over the stored settings. ApplyUniverseOverrides
 * puts in a theme first and then the star and galaxy counts, so a count replaces the theme's own.
 * ApplyDisplayOverrides does the same for pixel size and delay. Both change the passed objects in
 * place and leave alone what no option names.
 */
#include "screen/RunOverrides.h"

#include <gtest/gtest.h>

#include "settings/GalaxyThemes.h"

namespace vortisma {
namespace {

// Stored settings that differ from every theme, as a user's own would.
struct Stored {
  Stored() {
    universe.Stars = 777;
    universe.Galaxy = 7;
    universe.Expand = 1234;
    universe.AmStar = 5;
    for (GalaxyType& t : types) {
      t.Name = "mine";
      t.Percent = 3;
    }
    display.PixelSize = 2;
    display.TimeDelay = 40;
  }
  UniverseSettings universe;
  GalaxyTypes types;
  DisplaySettings display;
};

TEST(RunOverridesTest, NothingGivenKeepsTheStoredSettings) {
  Stored s;
  ApplyUniverseOverrides({}, s.universe, s.types);
  ApplyDisplayOverrides({}, s.display);
  EXPECT_EQ(s.universe.Stars, 777);
  EXPECT_EQ(s.universe.Galaxy, 7);
  EXPECT_EQ(s.universe.Expand, 1234);
  EXPECT_EQ(s.types[0].Name, "mine");
  EXPECT_EQ(s.display.PixelSize, 2);
  EXPECT_EQ(s.display.TimeDelay, 40);
}

TEST(RunOverridesTest, AThemeThenTheCountsOverIt) {
  struct Case {
    int16_t theme;
    std::optional<int16_t> stars, galaxies;
    int16_t wantStars, wantGalaxies;
    float wantExpand;
    int16_t wantAmbient;
  };
  // A theme also brings expansion and ambient stars. With theme 4 and 50 stars, only the star
  // count departs from the theme; 32, 0 and 1 remain.
  const Case cases[] = {
      {1, {}, {}, 2400, 32, 3200, 200},
      {3, {}, {}, 2000, 64, 3500, 500},
      {4, {}, {}, 2500, 32, 0, 1},
      {4, 50, {}, 50, 32, 0, 1},   // the count wins over the theme's
      {2, {}, 999, 2000, 999, 5000, 200},
  };
  for (const Case& c : cases) {
    // Built anew for each row, because the overrides write into it and the next row must start
    // from stored values.
    Stored s;
    RunOverrides o;
    o.universeTheme = c.theme;
    o.stars = c.stars;
    o.galaxies = c.galaxies;
    ApplyUniverseOverrides(o, s.universe, s.types);
    EXPECT_EQ(s.universe.Stars, c.wantStars) << "theme " << c.theme;
    EXPECT_EQ(s.universe.Galaxy, c.wantGalaxies) << "theme " << c.theme;
    EXPECT_EQ(s.universe.Expand, c.wantExpand) << "theme " << c.theme;
    EXPECT_EQ(s.universe.AmStar, c.wantAmbient) << "theme " << c.theme;
    // Every theme comes with the 16 galaxy themes as the galaxy types.
    for (int i = 0; i < kGalaxyTypeCount; ++i) {
      // Themes are numbered from 1 and the types from 0, so types[0] holds theme 1.
      EXPECT_EQ(s.types[i].Name, GalaxyThemeName(static_cast<int16_t>(i + 1))) << i;
      EXPECT_EQ(s.types[i].Percent, 10) << i;
    }
  }
}

TEST(RunOverridesTest, CountsAndDisplayAloneLeaveTheRestStored) {
  Stored s;
  RunOverrides o;
  o.stars = 10;
  o.galaxies = 1;
  o.pixelSize = 9;
  // Zero counts as a given value and replaces the stored 40; only an option left unset keeps it.
  o.delayMs = 0;
  ApplyUniverseOverrides(o, s.universe, s.types);
  ApplyDisplayOverrides(o, s.display);
  EXPECT_EQ(s.universe.Stars, 10);
  EXPECT_EQ(s.universe.Galaxy, 1);
  EXPECT_EQ(s.universe.Expand, 1234);
  // Without a theme the galaxy types stay the user's own, even when the galaxy count is
  // overridden.
  EXPECT_EQ(s.types[5].Name, "mine");
  EXPECT_EQ(s.display.PixelSize, 9);
  EXPECT_EQ(s.display.TimeDelay, 0);
}

}  // namespace
}  // namespace vortisma
