// Random points for the universe, the comets and the ambient stars: at a distance in a
// direction from the trig tables, in the universe's volume, uniform in a ball, and in a
// shell. Each x is scaled by the aspect ratio so that round shapes stay round on a wide
// surface.
#pragma once
#include <cstdint>

#include "platform/Random.h"
#include "settings/UniverseSettings.h"

namespace vortisma {

struct Point3 {
  float x = 0;
  float y = 0;
  float z = 0;
};

// A point at distance d, the direction drawn as two table angles (uniform in the angles,
// not over the sphere's area, so points gather towards +-Z).
Point3 SpherePoint(Random& rnd, float aspectRatio, float d);

// A point of the universe of radius d, shaped by universe.Symetry (inner fraction),
// universe.Profile and universe.HWRatio: a disk in the X-Z plane with its height along Y.
Point3 UniversePoint(Random& rnd, float aspectRatio, const UniverseSettings& universe, float d);

// Uniform inside the ball of radius R (x not scaled).
Point3 BallPoint(Random& rnd, float R);

// A point of the ball of radius R pushed towards its surface by t: t = 1 puts it on the
// sphere, t = 0 leaves it uniform in the ball.
Point3 ShellPoint(Random& rnd, float aspectRatio, float R, float t);

}  // namespace vortisma
