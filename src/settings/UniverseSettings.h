// The parameters of the universe as a whole, as the universe loop holds them.
#pragma once
#include <cstdint>

namespace vortisma {

struct UniverseSettings {
  int16_t Stars = 0;
  int16_t Galaxy = 0;
  int16_t STrail = 0;
  float Expand = 0;
  int16_t ESteps = 0;
  float Persist = 0;
  float Symetry = 0;
  float Damping = 0;
  float HWRatio = 0;
  int16_t NewFreq = 0;
  float NewPctStEx = 0;
  int16_t GSteps = 0;
  int16_t GPCtrl = 0;
  int16_t GCCtrl = 0;
  int16_t GVisit = 0;
  int16_t AmStar = 0;
  float AmPers = 0;
  float AmCAge = 0;
  int16_t Profile = 0;
};

}  // namespace vortisma
