/*
 * Turns the built-in theme texts into galaxy types. A theme number picks a row of comma-separated
 * numbers, a column map says which field a number belongs to, and the parsed value is stored there
 * as a float or a 16-bit integer. Names and rows share the same theme numbers, but the names have
 * an extra entry 0 while the rows begin with theme 1. The tables are constant, so the functions
 * share no changing state and need no order of calls.
 */
#include "settings/GalaxyThemes.h"

#include <array>
#include <charconv>

#include "common/General.h"
#include "common/Rounding.h"

namespace vortisma {

namespace {

// Seventeen names, each padded to 23 characters; entry 0 stands for "no theme".
constexpr const char* kThemeNames =
    "< NONE >               "
    "Classical Galaxy       "
    "Pancake-Like Disk      "
    "Spherical Blob         "
    "Holiday Ornament       "
    "Dual-Dome Interior     "
    "Solar Wind Comets      "
    "Twisting Ring World    "
    "Large Hollow Shell     "
    "Cylindrical Hourglass  "
    "Cylinder-Disk Hybrid   "
    "Rotating Comet Disk    "
    "Spine-Disk Hybrid      "
    "Polar Hemispheres      "
    "Diamond with Comets    "
    "Unstable Star Activity "
    "Dark Matter Sparklers  ";

// Per theme 39 numbers: 0 stars of a previewed galaxy, 1 Radius, 2 Rotation, 3 Distance,
// 6 plane, 7 ColorMult, 8 RadiusExp, 9 HeightExp, 10 GHW_Ratio, 11 AngleTilt, 12 AngleTInc,
// 13 HueStart, 14 HWheelInc, 15 ColorComp, 16 Profile, 17 NewFreq, 18 NewFrames,
// 19 NewExtMult, 20 NovaFreq, 21 NovaFrames, 22 NovaExtMult, 27 CometFreq, 28 CometStars,
// 29 CometOrbit, 30 CometSpeed, 31 CometSWind, 32 CometSPersist, 33 CometCPersist.
// Columns 4, 5, 23 to 26 and 34 to 38 are read by nothing and hold 0.
constexpr std::array<const char*, 16> kThemeRows = {
    "2000, 200, 500, 300, 0, 0, 0, 2000, 2, 2, 0.65, 240, 0.07, 240, 0.01, 3, 0, 400, 10, 250, 200, 25, 500, 0, 0, 0, 0, 200, 50, 100, 100, 200, 0.94, 0.9975, 0, 0, 0, 0, 0,",
    "2250, 1250, 1000, 1600, 0, 0, 0, 700, 2, 2, 0.15, 300, 0.0175, 0, 0.001, 3, 1, 300, 10, 250, 100, 100, 4000, 0, 0, 0, 0, 200, 50, 200, 100, 200, 0.94, 0.9975, 0, 0, 0, 0, 0,",
    "2250, 225, 400, 300, 0, 0, 0, 2750, 1, 1, 1, 20, 0.1, 120, 0, 3, 2, 200, 20, 1000, 100, 30, 500, 0, 0, 0, 0, 200, 100, 100, 100, 200, 0.94, 0.9975, 0, 0, 0, 0, 0,",
    "2000, 150, 350, 250, 0, 0, 0, 400, 2, 1.4, 4, 20, 0.2, 60, 0.04, 3, 1, 400, 10, 200, 200, 20, 1000, 0, 0, 0, 0, 200, 50, 400, 100, 200, 0.94, 0.9975, 0, 0, 0, 0, 0,",
    "2250, 360, 600, 450, 0, 0, 0, 6000, 1, 0.02, 0.5, 20, 0.2, 240, 0, 3, 0, 250, 10, 250, 200, 25, 1500, 0, 0, 0, 0, 600, 50, 25, 100, 800, 0.94, 0.995, 0, 0, 0, 0, 0,",
    "1500, 200, 600, 250, 0, 0, 0, 1200, 1.6, 1.6, 0.68, 20, 0.1, 240, 0.005, 3, 0, 250, 10, 200, 100, 20, 1000, 0, 0, 0, 0, 1000, 50, 125, 150, 2500, 0.94, 0.9975, 0, 0, 0, 0, 0,",
    "2000, 200, 1000, 225, 0, 0, 0, 7500, 0.1, 1, 0.5, 160, 359, 240, 0.1, 3, 2, 400, 10, 200, 200, 20, 500, 0, 0, 0, 0, 200, 50, 250, 100, 200, 0.94, 0.9975, 0, 0, 0, 0, 0,",
    "2250, 200, 500, 275, 0, 0, 0, 8000, 0.2, 0.2, 1, 60, 0.1, 180, 0.05, 3, 2, 400, 10, 200, 200, 20, 800, 0, 0, 0, 0, 200, 50, 150, 100, 300, 0.94, 0.9975, 0, 0, 0, 0, 0,",
    "2250, 150, 400, 300, 0, 0, 0, 720, 1.3, 0.7, 3, 45, 0.25, 60, 0.004, 3, 6, 300, 10, 275, 120, 20, 600, 0, 0, 0, 0, 200, 50, 100, 100, 500, 0.94, 0.9975, 0, 0, 0, 0, 0,",
    "2250, 500, 500, 600, 0, 0, 0, 1000, 1, 1, 1.5, 45, 0.1, 330, 0, 3, 5, 300, 10, 200, 125, 50, 1500, 0, 0, 0, 0, 200, 75, 200, 125, 300, 0.94, 0.9975, 0, 0, 0, 0, 0,",
    "1500, 250, 6000, 300, 0, 0, 0, 1200, 2, 2, 1, 20, 0.3, 210, 0.002, 3, 4, 250, 10, 250, 125, 20, 500, 0, 0, 0, 0, 1200, 100, 600, 300, 2000, 0.94, 0.995, 0, 0, 0, 0, 0,",
    "2250, 200, 300, 225, 0, 0, 0, 1000, 5, 5, 3, 20, 0.125, 330, 0.005, 3, 4, 250, 10, 250, 200, 30, 2000, 0, 0, 0, 0, 200, 250, 100, 100, 300, 0.96, 0.9975, 0, 0, 0, 0, 0,",
    "2250, 500, 600, 675, 0, 0, 0, 9000, 2, 0.05, 0.75, 90, 0.1, 250, 0.001, 3, 2, 250, 10, 250, 200, 20, 500, 0, 0, 0, 0, 200, 50, 0, 300, 2000, 0.94, 0.9975, 0, 0, 0, 0, 0,",
    "2250, 200, 200, 320, 0, 0, 0, 3200, 3, 3, 2, 170, 359.85, 180, 0.0002, 3, 3, 300, 10, 500, 150, 20, 4000, 0, 0, 0, 0, 600, 40, 0, 100, 1000, 0.95, 0.995, 0, 0, 0, 0, 0,",
    "1250, 200, 500, 250, 0, 0, 0, 800, 2, 2, 0.75, 20, 0.1, 240, 0.25, 3, 0, 500, 5, 2000, 250, 10, 8000, 0, 0, 0, 0, 1000, 200, 0, 1600, 0, 0.94, 0.9, 0, 0, 0, 0, 0,",
    "1200, 200, 600, 200, 0, 0, 0, 2000, 2, 2, 0.75, 20, 0.1, 0, 0, 4, 0, 1200, 10, 360, 150, 40, 1000, 0, 0, 0, 0, 0, 200, 150, 200, 400, 0.95, 0.925, 0, 0, 0, 0, 0,",
};
// One link between a row column and a field. The column counts from 0, so 1 means the second
// number of a row. Exactly one of the two member pointers is set, and which one it is decides how
// the number is converted.
struct ThemeColumn {
  int column;
  float GalaxyType::*single;
  int16_t GalaxyType::*integer;
};

// The null integer pointer is what sends ApplyGalaxyThemeColumns down its float branch.
constexpr ThemeColumn S(int column, float GalaxyType::*f) { return {column, f, nullptr}; }
constexpr ThemeColumn I(int column, int16_t GalaxyType::*f) { return {column, nullptr, f}; }

// Which column of a row fills which field of a galaxy type.
constexpr ThemeColumn kColumns[] = {
    S(1, &GalaxyType::Radius),         S(2, &GalaxyType::Rotation),
    S(3, &GalaxyType::Distance),       S(7, &GalaxyType::ColorMult),
    S(8, &GalaxyType::RadiusExp),      S(9, &GalaxyType::HeightExp),
    S(10, &GalaxyType::GHW_Ratio),     S(11, &GalaxyType::AngleTilt),
    S(12, &GalaxyType::AngleTInc),     I(13, &GalaxyType::HueStart),
    S(14, &GalaxyType::HWheelInc),     I(15, &GalaxyType::ColorComp),
    I(16, &GalaxyType::Profile),       I(17, &GalaxyType::NewFreq),
    I(18, &GalaxyType::NewFrames),     S(19, &GalaxyType::NewExtMult),
    S(20, &GalaxyType::NovaFreq),      I(21, &GalaxyType::NovaFrames),
    S(22, &GalaxyType::NovaExtMult),   S(27, &GalaxyType::CometFreq),
    I(28, &GalaxyType::CometStars),    S(29, &GalaxyType::CometOrbit),
    S(30, &GalaxyType::CometSpeed),    S(31, &GalaxyType::CometSWind),
    S(32, &GalaxyType::CometSPersist), S(33, &GalaxyType::CometCPersist),
};

}  // namespace

std::string GalaxyThemeName(int16_t n) {
  // The upper bound itself is allowed, since entry 0 makes the names one more than the themes.
  if (n < 0 || n > kGalaxyThemeCount) return {};
  // The names run on without separators, so the position is pure arithmetic: n = 2 starts at 46,
  // which is "Pancake-Like Disk". One name of another length would shift all the names after it.
  // The padding blanks stay in the result.
  return std::string(kThemeNames + n * kGalaxyThemeNameWidth, kGalaxyThemeNameWidth);
}

std::string GalaxyThemeRow(int16_t n) {
  if (n < 1 || n > kGalaxyThemeCount) return {};
  // Rows have no entry for "no theme", hence the shift by one: theme 1 is element 0, the row
  // beginning "2000, 200, 500".
  return kThemeRows[n - 1];
}

void ApplyGalaxyThemeColumns(int16_t n, GalaxyType& type) {
  const std::string row = GalaxyThemeRow(n);
  // Theme 0 and numbers out of range give an empty row, and the type then keeps all its values.
  if (row.empty()) return;
  for (const ThemeColumn& c : kColumns) {
    // In the row of theme 1, column 1 holds 200 for Radius, column 12 holds 0.07 for AngleTInc and
    // column 13 holds 240 for HueStart.
    const std::string text = CsvField(row, c.column);
    // from_chars leaves its target untouched when it finds no number, so this start value is what
    // such a column stores. It is set anew for each column, so no number carries over from the one
    // before.
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);  // locale-independent
    if (c.single != nullptr) {
      type.*c.single = static_cast<float>(value);
    } else {
      // ToInt16 may return no value; the field then becomes 0 instead of keeping its old content.
      type.*c.integer = ToInt16(value).value_or(0);
    }
  }
}

// The 26 mapped columns together with Percent and Name cover all 28 fields of a type, so nothing
// of the earlier contents survives. A field added to GalaxyType would keep its old value here
// until it gets a column or an assignment.
void ApplyGalaxyThemesToTypes(GalaxyTypes& types) {
  for (int i = 0; i < kGalaxyThemeCount; ++i) {
    // All types get the same value; the sixteen add up to 160, not to 100.
    types[i].Percent = 10;
    // Types count from 0 and themes from 1: type 0 becomes "Classical Galaxy" and type 15 "Dark
    // Matter Sparklers".
    types[i].Name = GalaxyThemeName(static_cast<int16_t>(i + 1));
    ApplyGalaxyThemeColumns(static_cast<int16_t>(i + 1), types[i]);
  }
}

}  // namespace vortisma
