// The galaxy types in engine units: while an animation runs the 16 types are held rescaled
// (radii and distances in camera-space units, angles in radians, rates as probabilities) so
// that the frame needs no conversions. Apply ToEngineUnits exactly once before an animation
// and FromEngineUnits exactly once after it; applying either twice scales the values twice.
#pragma once
#include "settings/GalaxyType.h"

namespace vortisma {

void ToEngineUnits(GalaxyTypes& types);
// The exact inverse of ToEngineUnits.
void FromEngineUnits(GalaxyTypes& types);

}  // namespace vortisma
