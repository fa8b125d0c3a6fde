/*
 * Fills the shared trigonometric and colour tables and reads the hue wheel for any index. The ramp
 * takes its later colours from the finished wheel, so the build order matters, while the
 * trigonometric tables depend on neither.
 */
#include "engine/LookupTables.h"

#include <cmath>

namespace vortisma {

std::array<float, kTrigSteps + 1> CosTable{};
std::array<float, kTrigSteps + 1> SinTable{};
std::array<uint32_t, 360> HueTable{};
std::array<uint32_t, 100> ColorRamp{};

void BuildTrigTables() {
  // The angle is a single-precision running sum, so the tables carry its rounding.
  // (each sum is taken in double precision, then rounded to single).
  float angle = 0.0f;
  for (int i = 0; i <= kTrigSteps; ++i) {
    CosTable[i] = static_cast<float>(std::cos(static_cast<double>(angle)));
    SinTable[i] = static_cast<float>(std::sin(static_cast<double>(angle)));
    angle = static_cast<float>(static_cast<double>(angle) + 3.1415927 / 1000.0);
  }
}

void BuildHueTable() {
  for (int i = 0; i < 360; ++i) {
    // The factor is slightly below 1/60, so flooring makes the two slopes differ mid-sector: at
    // hue 30 the rising channel is 154, at hue 90 the falling one is 155.
    const float f = static_cast<float>((i % 60) * 0.0166666);
    const auto up = static_cast<uint32_t>(std::floor(2.0 * f * 100.0 + 55.0));
    const auto down = static_cast<uint32_t>(std::floor((1.0 - f) * 2.0 * 100.0 + 55.0));
    uint32_t r = 0, g = 0, b = 0;
    switch (i / 60) {
      case 0: r = 255; g = up; b = 55; break;
      case 1: r = down; g = 255; b = 55; break;
      case 2: r = 55; g = 255; b = up; break;
      case 3: r = 55; g = down; b = 255; break;
      case 4: r = up; g = 55; b = 255; break;
      default: r = 255; g = 55; b = down; break;
    }
    HueTable[i] = Rgb(r, g, b);
  }
}

void BuildColorRamp() {
  for (int i = 0; i <= 24; ++i) {
    const auto r = static_cast<uint32_t>(std::nearbyint(255.0 - i / 24.0 * 255.0));
    ColorRamp[i] = Rgb(r, 255, 255);
  }
  // Walks the wheel back from hue 180 to hue 2 while brightness drops from 1.0 to 0.63, continuing
  // the fade from white to cyan above.
  for (int i = 25; i <= 99; ++i) {
    const auto k = static_cast<int>(std::nearbyint(180.0 - (i - 25) / 75.0 * 180.0));
    const float d = static_cast<float>((225.0 - i) / 200.0);
    const uint32_t hue = HueTable[k];
    const auto scale = [d](uint32_t channel) {
      return static_cast<uint32_t>(std::nearbyint(channel * static_cast<double>(d)));
    };
    ColorRamp[i] = Rgb(scale(RedOf(hue)), scale(GreenOf(hue)), scale(BlueOf(hue)));
  }
}

uint32_t HueColor(int16_t index) {
  // The remainder keeps the sign of the index, so -30 stays -30 and needs the extra turn to become
  // 330.
  int i = index % 360;
  if (i < 0) i += 360;
  return HueTable[i];
}

}  // namespace vortisma
