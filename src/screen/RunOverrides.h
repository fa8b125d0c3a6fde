// Settings a host's command line gives for one run (the hack's and the snapshot's options):
// they replace the stored ones while the run lasts and are never written back, so that the
// host's own settings dialog can offer them without touching what the Properties dialog saved.
#pragma once
#include <cstdint>
#include <optional>

#include "settings/DisplaySettings.h"
#include "settings/GalaxyType.h"
#include "settings/UniverseSettings.h"

namespace vortisma {

struct IntRange {
  int16_t low;
  int16_t high;
  bool Holds(int64_t v) const { return v >= low && v <= high; }
};

// The bounds the animation holds these settings to.
inline constexpr IntRange kThemeRange{1, 5};      // the built-in universe themes
inline constexpr IntRange kStarsRange{10, 9999};
inline constexpr IntRange kGalaxiesRange{1, 999};
inline constexpr IntRange kPixelSizeRange{1, 9};

struct RunOverrides {
  // A built-in universe theme: its universe values, with the 16 galaxy themes as the types.
  std::optional<int16_t> universeTheme;
  std::optional<int16_t> stars;
  std::optional<int16_t> galaxies;
  std::optional<int16_t> pixelSize;
  std::optional<int32_t> delayMs;  // the frame delay
};

// After the display settings are loaded for a run.
void ApplyDisplayOverrides(const RunOverrides& overrides, DisplaySettings& display);
// After the universe settings and galaxy types are loaded for each universe: the theme
// first, then the counts over it.
void ApplyUniverseOverrides(const RunOverrides& overrides, UniverseSettings& universe,
                            GalaxyTypes& types);

}  // namespace vortisma
