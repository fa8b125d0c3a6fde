#include "engine/RandomPoints.h"

#include <cmath>

#include "engine/LookupTables.h"
#include "engine/ProfileHeight.h"

namespace vortisma {

namespace {

// A table index 0..1000 from a fresh Rnd, rounded ties to even (std::rint rounds like
// std::nearbyint and stays inline; comets draw two indices per emitted particle).
int TableIndex(Random& rnd) {
  return static_cast<int>(std::rint(rnd.Next() * 1000.0f));
}

// +1, -1, or 0 for a draw of exactly 0.5.
float RandomSign(Random& rnd) {
  const float v = rnd.Next() - 0.5f;
  return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
}

}  // namespace

Point3 SpherePoint(Random& rnd, float aspectRatio, float d) {
  const int a = TableIndex(rnd);
  const int b = TableIndex(rnd);
  Point3 p;
  p.x = d * CosTable[b] * SinTable[a] * aspectRatio;
  p.y = RandomSign(rnd) * (d * SinTable[b] * SinTable[a]);
  p.z = d * CosTable[a];
  return p;
}

Point3 UniversePoint(Random& rnd, float aspectRatio, const UniverseSettings& universe, float d) {
  const float inner = universe.Symetry;
  const float u = rnd.Next();
  const int b = TableIndex(rnd);
  const float rho = (inner + u * (1.0f - inner)) * d;
  Point3 p;
  if (universe.Profile == ProfileSpherical) {
    p = SpherePoint(rnd, aspectRatio, d * (inner + rnd.Next() * (1.0f - inner)));
  } else {
    p.x = CosTable[b] * rho * aspectRatio;
    p.z = RandomSign(rnd) * (rho * SinTable[b]);
    p.y = ProfileHeight(rnd, universe.Profile, rho, d);
  }
  p.y = p.y * universe.HWRatio;
  return p;
}

Point3 BallPoint(Random& rnd, float R) {
  // A radius that is not a finite number has no ball; a negative one is taken by its size.
  const float size = std::fabs(R);
  if (!(size <= 3.4e38f)) return {};
  for (;;) {
    Point3 p;
    p.x = (rnd.Next() * 2.0f - 1.0f) * R;
    p.y = (rnd.Next() * 2.0f - 1.0f) * R;
    p.z = (rnd.Next() * 2.0f - 1.0f) * R;
    const double x = p.x, y = p.y, z = p.z;
    if (std::sqrt(x * x + y * y + z * z) <= size) return p;
  }
}

Point3 ShellPoint(Random& rnd, float aspectRatio, float R, float t) {
  Point3 p = BallPoint(rnd, R);
  const double x = p.x, y = p.y, z = p.z;
  const float length = static_cast<float>(std::sqrt(x * x + y * y + z * z));
  // The centre itself has no direction: it stays where it is (k = 0).
  const float k = length > 0.0f ? R / length * t : 0.0f;
  const float keep = 1.0f - t;
  p.x = (p.x * k + keep * p.x) * aspectRatio;
  p.y = p.y * k + keep * p.y;
  p.z = p.z * k + keep * p.z;
  return p;
}

}  // namespace vortisma
