// Placing a new star in a galaxy type: its orbit radius and height by the type's profile and
// exponents, its starting angle, its rotation speed and its colour by the type's hue rule.
#pragma once
#include <cstdint>

#include "engine/EngineContext.h"
#include "engine/StarState.h"

namespace vortisma {

struct OrbitPlace {
  float r = 0;  // orbit radius, always above 0
  float h = 0;  // height above the galaxy plane
};

enum StarHueRule : int16_t {
  HueByRotation = 0,            // "Rotational Velocity"
  HueByRotationRoot = 1,        // "Rotational Velocity (Square Root)"
  HueByCoreDistance = 2,        // "Distance from Core"
  HueByCoreDistanceSquared = 3, // "Distance from Core (Squared)"
  HueBlack = 4,                 // "Black (Stars are Invisible)"
};

// A random orbit radius and height for a star of galaxy type `type` (0..15, engine units).
OrbitPlace PlaceGalaxyStar(EngineContext& ctx, int16_t type);

// Makes `star` a new star of galaxy type `type` in a galaxy whose base hue is `hue`
// (degrees): orbit, angle, angular step, height and colour; age and the three countdowns
// become 0. A hue angle too large for the hue rule keeps the star's previous colour; one
// below 0 is brought onto the wheel. The other fields are left as they are.
void InitStar(EngineContext& ctx, int16_t type, float hue, StarState& star);

}  // namespace vortisma
