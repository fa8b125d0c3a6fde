#include "engine/EngineUnits.h"

#include <charconv>
#include <cmath>

namespace vortisma {

namespace {

// 2 pi as a single.
constexpr double kTurn = static_cast<double>(6.2831855f);

float ToEngine(float setting, double factor) {
  return static_cast<float>(static_cast<double>(setting) * factor);
}

// True when value is the float nearest a decimal of at most `digits` significant digits.
bool IsShortDecimal(float value, int digits) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value,
                                     std::chars_format::general, digits);
  float parsed = 0.0f;
  const auto read = std::from_chars(text, written.ptr, parsed);
  return read.ec == std::errc() && parsed == value;
}

// The setting value that converts to `engine`. Several floats can convert to the same engine
// value, so plain division would sometimes return a neighbour of the original (250 coming
// back as 249.99998). Among the floats near the quotient that convert to `engine`, take the
// one with the shortest decimal form: every value a user types comes back exactly.
float FromEngine(float engine, double factor) {
  const float quotient = static_cast<float>(static_cast<double>(engine) / factor);
  if (!std::isfinite(quotient)) return quotient;
  float candidates[7];
  int count = 0;
  const auto consider = [&](float c) {
    if (ToEngine(c, factor) == engine) candidates[count++] = c;
  };
  consider(quotient);
  float up = quotient, down = quotient;
  for (int i = 0; i < 3; ++i) {  // nearest first, so ties of length go to the nearest
    up = std::nextafter(up, INFINITY);
    down = std::nextafter(down, -INFINITY);
    consider(up);
    consider(down);
  }
  for (int digits = 1; digits <= 9; ++digits) {
    for (int i = 0; i < count; ++i) {
      if (IsShortDecimal(candidates[i], digits)) return candidates[i];
    }
  }
  return count > 0 ? candidates[0] : quotient;
}

// Every rescaled field with its factor from setting to engine units. AngleTilt also changes
// sign: the engine tilt turns the other way round.
template <typename Apply>
void ForEachScaledField(GalaxyType& t, Apply apply) {
  apply(t.Radius, 0.01);
  apply(t.Distance, 0.01);
  apply(t.Rotation, 0.000001);
  apply(t.ColorMult, 0.1);
  apply(t.AngleTilt, -kTurn / 360.0);
  apply(t.AngleTInc, kTurn / 360.0);
  apply(t.NewExtMult, 0.001);
  apply(t.NovaFreq, 0.0001);
  apply(t.NovaExtMult, 0.0001);
  apply(t.CometFreq, 0.0001);
  apply(t.CometOrbit, 0.00001);
  apply(t.CometSpeed, 0.00001);
  apply(t.CometSWind, 0.00001);
}

}  // namespace

void ToEngineUnits(GalaxyTypes& types) {
  for (GalaxyType& t : types) {
    ForEachScaledField(t, [](float& v, double factor) { v = ToEngine(v, factor); });
  }
}

void FromEngineUnits(GalaxyTypes& types) {
  for (GalaxyType& t : types) {
    ForEachScaledField(t, [](float& v, double factor) { v = FromEngine(v, factor); });
  }
}

}  // namespace vortisma
