// The sixteen built-in galaxy themes: their names, their rows of 39 comma-separated numbers,
// and their installation as the sixteen galaxy types.
#pragma once
#include <cstdint>
#include <string>

#include "settings/GalaxyType.h"

namespace vortisma {

inline constexpr int kGalaxyThemeCount = 16;
inline constexpr int kGalaxyThemeNameWidth = 23;

// Entry n (0 "< NONE >", 1..16 the themes) padded to 23 characters; "" outside 0..16.
std::string GalaxyThemeName(int16_t n);
// The row of theme n (1..16) for CsvField; "" otherwise.
std::string GalaxyThemeRow(int16_t n);

// Theme n (1..16) applied to one galaxy type: every field a theme column holds. Percent and
// Name are left alone.
void ApplyGalaxyThemeColumns(int16_t n, GalaxyType& type);
// Themes 1..16 become types 0..15, each with Percent 10 and the padded theme name. Nothing
// is clamped or saved.
void ApplyGalaxyThemesToTypes(GalaxyTypes& types);

}  // namespace vortisma
