// One galaxy of a scene: where it stands relative to the camera, its tilt, its type and the
// base hue of the stars born in it. The caller keeps these current before each frame.
#pragma once
#include <cstdint>

namespace vortisma {

struct GalaxyState {
  float WorldX = 0;  // world position of the centre, fixed after the universe's expansion
  float WorldY = 0;
  float WorldZ = 0;
  float GX = 0;  // centre relative to the camera
  float GY = 0;
  float GZ = 0;
  float Tilt = 0;  // radians, about the x axis
  float SinTilt = 0;
  float CosTilt = 0;
  int16_t TypeIndex = 0;  // index into the galaxy types
  float Hue = 0;          // degrees
};

}  // namespace vortisma
