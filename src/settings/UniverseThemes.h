// The five built-in universe themes: their names and their rows of 20 comma-separated
// numbers (universe parameters; every theme visits the galaxy types in sequence).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "settings/UniverseSettings.h"

namespace vortisma {

inline constexpr int kUniverseThemeCount = 5;
inline constexpr int kUniverseThemeColumns = 20;

// Entry n (0 "< NONE >", 1..5 the themes); "" outside 0..5.
std::string UniverseThemeName(int16_t n);
// The row of theme n (1..5) for CsvField; "" otherwise.
std::string UniverseThemeRow(int16_t n);

// The store name of the universe value column `column` holds ("Universe_Stars" for 0), or
// "" for the columns nothing reads (11 and 12) and columns outside the row.
std::string_view UniverseThemeColumnValue(int column);

// Theme n (1..5) as universe settings: each column into its field, GVisit 1. Other n leave
// the settings alone and give false.
bool ApplyUniverseTheme(int16_t n, UniverseSettings& universe);

}  // namespace vortisma
