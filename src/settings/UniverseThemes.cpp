/*
 * Holds the built-in themes as text rows and turns a chosen one into universe settings. A position
 * in the row is paired with a universe value name, and that name is looked up in the universe
 * settings table, whose field then converts the number. Rows and column names are matched by
 * position alone, so a change to the order of one must be made in the other.
 */
#include "settings/UniverseThemes.h"

#include <array>

#include "common/General.h"
#include "settings/UniverseSettingsTable.h"

namespace vortisma {

namespace {

// Slot 0 is the entry for no theme, so theme n has its name at n but its row at n - 1.
constexpr std::array<const char*, kUniverseThemeCount + 1> kNames = {
    "< NONE >",
    "Classical (14.3 Billion Years Ago...)",
    "Stylized:  Neon / Warp Speed",
    "Sparce Space:  Long Distance Trips",
    "Morphing Galaxies at Universe Core",
    "Trans-Galactic Tour in Fly-By Mode",
};

// Stars, Galaxy, STrail, Expand, ESteps, Persist, Symetry, Damping, HWRatio, Profile,
// NewFreq, (unread), (unread), NewPctStEx, GSteps, GPCtrl, GCCtrl, AmStar, AmPers, AmCAge.
constexpr std::array<const char*, kUniverseThemeCount> kRows = {
    "2400, 32, 2, 3200, 300, 0.99, 0, 0.04, 0.75, 2, 300, 10, 250, 40, 400, 1, 3, 200, 0.994, 0.3,",
    "2000, 48, 20, 5000, 200, 0.98, 0, 0.05, 0.65, 2, 200, 10, 100, 50, 125, 2, 4, 200, 0.99, 0.5,",
    "2000, 64, 1, 3500, 600, 0.9925, 0.25, 0.005, 0.8, 2, 300, 10, 200, 75, 300, 2, 4, 500, 0.996, 0.15,",
    "2500, 32, 2, 0, 0, 0.99, 0, 0.04, 1, 2, 400, 10, 250, 100, 300, 3, 0, 1, 0.99, 0.5,",
    "2300, 32, 2, 3200, 300, 0.99, 0, 0.05, 0.75, 4, 200, 10, 400, 40, 275, 2, 1, 300, 0.994, 0.4,",
};

// Follows the order of the rows, not of the settings table: Profile is column 9 here but last
// there.
constexpr std::array<std::string_view, kUniverseThemeColumns> kColumnValues = {
    "Universe_Stars",   "Universe_Galaxy",  "Universe_STrail",  "Universe_Expand",
    "Universe_ESteps",  "Universe_Persist", "Universe_Symetry", "Universe_Damping",
    "Universe_HWRatio", "Universe_Profile", "Universe_NewFreq", "",
    "",                 "Universe_NewPctStEx", "Universe_GSteps", "Universe_GPCtrl",
    "Universe_GCCtrl",  "Universe_AmStar",  "Universe_AmPers",  "Universe_AmCAge",
};

}  // namespace

std::string UniverseThemeName(int16_t n) {
  if (n < 0 || n > kUniverseThemeCount) return {};
  return kNames[static_cast<std::size_t>(n)];
}

std::string UniverseThemeRow(int16_t n) {
  if (n < 1 || n > kUniverseThemeCount) return {};
  return kRows[static_cast<std::size_t>(n - 1)];
}

std::string_view UniverseThemeColumnValue(int column) {
  if (column < 0 || column >= kUniverseThemeColumns) return {};
  return kColumnValues[static_cast<std::size_t>(column)];
}

bool ApplyUniverseTheme(int16_t n, UniverseSettings& universe) {
  const std::string row = UniverseThemeRow(n);
  // Leaves before a field has been touched when n names no theme.
  if (row.empty()) return false;
  for (int column = 0; column < kUniverseThemeColumns; ++column) {
    const std::string_view value = UniverseThemeColumnValue(column);
    if (value.empty()) continue;
    for (const auto& field : UniverseSettingsFields()) {
      // For theme 2, column 13 is named "Universe_NewPctStEx", so its 50 goes into NewPctStEx.
      if (field.name == value) SetFieldText(field, universe, CsvField(row, column));
    }
  }
  // No column carries GVisit; without this line the caller's earlier value would stay.
  universe.GVisit = 1;
  return true;
}

}  // namespace vortisma
