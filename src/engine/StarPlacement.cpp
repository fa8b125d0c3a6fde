#include "engine/StarPlacement.h"

#include <cmath>
#include <optional>

#include "common/Rounding.h"
#include "engine/LookupTables.h"
#include "engine/ProfileHeight.h"

namespace vortisma {

namespace {

constexpr float kTurn = 6.2831855f;  // 2 pi as a single

// The hue angle of the star's colour, in degrees, or nothing for a black star.
std::optional<double> HueAngle(const GalaxyType& t, float hue, float r, float h, float omega) {
  switch (t.ColorComp) {
    case HueByRotation:
      return hue + t.ColorMult * omega * 10.0f;
    case HueByRotationRoot:
      return hue + std::pow(static_cast<double>(t.ColorMult * omega * 1000.0f), 0.5);
    case HueByCoreDistance:
      return hue + t.ColorMult * (1.0 - std::sqrt(static_cast<double>(r) * r +
                                                  static_cast<double>(h) * h) / t.Radius);
    case HueByCoreDistanceSquared: {
      const double f = 1.0 - std::sqrt(static_cast<double>(r) * r +
                                       static_cast<double>(h) * h) / t.Radius;
      return hue + f * f * t.ColorMult;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

OrbitPlace PlaceGalaxyStar(EngineContext& ctx, int16_t type) {
  const GalaxyType& t = ctx.galaxyTypes[static_cast<std::size_t>(type)];
  OrbitPlace place;
  place.r = static_cast<float>(
      t.Radius * std::pow(static_cast<double>(ctx.rnd.Next()), static_cast<double>(t.RadiusExp)) +
      1e-9);
  const float p = ProfileHeight(ctx.rnd, t.Profile, place.r, t.Radius);
  place.h = static_cast<float>(
      std::pow(static_cast<double>(ctx.rnd.Next()), static_cast<double>(t.HeightExp)) * p *
      t.GHW_Ratio);
  return place;
}

void InitStar(EngineContext& ctx, int16_t type, float hue, StarState& star) {
  const GalaxyType& t = ctx.galaxyTypes[static_cast<std::size_t>(type)];
  const OrbitPlace place = PlaceGalaxyStar(ctx, type);
  star.Orbit = place.r;
  star.Height = place.h;
  star.Angle = ctx.rnd.Next() * kTurn;
  // The same linear speed for every star of the type: inner stars turn faster.
  star.AngularStep = 1.0f / place.r * kTurn * t.Rotation;
  star.Age = 0;
  star.RebirthLeft = 0;
  star.FlareLeft = 0;
  star.NovaLeft = 0;

  if (t.ColorComp == HueBlack) {
    star.Color = 0;
    return;
  }
  const std::optional<double> m = HueAngle(t, hue, place.r, place.h, star.AngularStep);
  if (!m) return;  // a rule number outside the list leaves the colour
  const std::optional<int32_t> n = ToInt32(*m);
  if (!n) return;  // too large for a hue angle: the star keeps its colour
  int32_t index = *n % 360;
  if (index < 0) index += 360;
  star.Color = HueTable[static_cast<std::size_t>(index)];
}

}  // namespace vortisma
