// One ambient star: a single point between the galaxies that drifts, ages through the
// colour ramp and is now and then reborn somewhere else.
#pragma once
#include <cstdint>

namespace vortisma {

struct AmbientStar {
  float x = 0, y = 0, z = 0;     // relative to the camera
  float vx = 0, vy = 0, vz = 0;  // added to the position each frame it lives on
  int32_t screenX = 0;           // where it was last drawn
  int32_t screenY = 0;
  float age = 0;  // colour age: the ColorRamp entry it is drawn in
};

}  // namespace vortisma
