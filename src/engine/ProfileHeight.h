// The galaxy shape profiles: the signed half-thickness of a galaxy of radius R at radius r,
// for the seven profiles of the galaxy settings.
#pragma once
#include <cstdint>

#include "platform/Random.h"

namespace vortisma {

enum GalaxyProfile : int16_t {
  ProfileStandard = 0,         // bulged core, a dip, a flat rim
  ProfileTopLike = 1,          // round knob on a concave skirt
  ProfileSpherical = 2,
  ProfileConical = 3,
  ProfileHyperbolic = 4,
  ProfileOuterHyperbolic = 5,
  ProfileInnerHyperbolic = 6,  // any other number: a flat disk
};

// The profile's thickness at r, with a random sign: + when a fresh Rnd is above 0.5, - below,
// 0 at exactly 0.5. Draws that one number, whatever the profile. Where the profile has no
// value (r beyond the rim, R of 0) the thickness is 0.
float ProfileHeight(Random& rnd, int16_t profile, float r, float R);

}  // namespace vortisma
