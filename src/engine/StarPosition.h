// Where a galaxy star is in camera space: its orbit (r, angle, height) turned by the
// galaxy's tilt and moved to the galaxy's centre. The depth comes first and needs one sine;
// the rest is only needed when the star is in front of the eye and costs one cosine.
#pragma once
#include <cmath>

#include "engine/GalaxyState.h"

namespace vortisma {

struct StarDepth {
  float m;  // r x sin(angle): the orbit's extent across the galaxy plane
  float Z;
};

inline StarDepth StarDepthOf(float r, float angle, float h, const GalaxyState& g) {
  const float m = r * std::sin(angle);
  return {m, m * g.CosTilt + h * g.SinTilt + g.GZ};
}

inline float StarX(float r, float angle, const GalaxyState& g) { return r * std::cos(angle) + g.GX; }

inline float StarY(const StarDepth& d, float h, const GalaxyState& g) {
  return d.m * g.SinTilt - h * g.CosTilt + g.GY;
}

}  // namespace vortisma
