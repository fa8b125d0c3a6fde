/*
 * Copies the options that hold a value over the loaded settings records; an absent option leaves
 * the loaded value alone.
 */
#include "screen/RunOverrides.h"

#include "settings/GalaxyThemes.h"
#include "settings/UniverseThemes.h"

namespace vortisma {

void ApplyDisplayOverrides(const RunOverrides& overrides, DisplaySettings& display) {
  if (overrides.pixelSize) display.PixelSize = *overrides.pixelSize;
  if (overrides.delayMs) display.TimeDelay = *overrides.delayMs;
}

void ApplyUniverseOverrides(const RunOverrides& overrides, UniverseSettings& universe,
                            GalaxyTypes& types) {
  // A theme that ApplyUniverseTheme turns down leaves the galaxy types as loaded, while the counts
  // below still apply.
  if (overrides.universeTheme && ApplyUniverseTheme(*overrides.universeTheme, universe)) {
    ApplyGalaxyThemesToTypes(types);
  }
  if (overrides.stars) universe.Stars = *overrides.stars;
  if (overrides.galaxies) universe.Galaxy = *overrides.galaxies;
}

}  // namespace vortisma
