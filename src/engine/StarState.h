// One star of a galaxy: its orbit, colour and galaxy, its age, the countdowns of its
// dying, flare and nova states, and where its flare or nova was last drawn (for the erase).
#pragma once
#include <cstdint>

namespace vortisma {

struct StarState {
  float Orbit = 0;        // orbit radius r
  float Angle = 0;        // orbit angle, radians
  float AngularStep = 0;  // angle added per frame
  float Height = 0;       // height above the galaxy plane
  uint32_t Color = 0;     // colour of the living star
  int16_t GalaxyIndex = 0;
  int32_t Age = 0;          // frames since birth or rebirth
  int16_t RebirthLeft = 0;  // frames until a picked star is reborn; 0 when not dying
  int16_t FlareLeft = 0;    // frames of new-star flare left
  int16_t NovaLeft = 0;     // frames of nova left
  int16_t EffectLength = 0;  // total frames of the current flare or nova
  float EffectScale = 0;     // size scale of the current flare or nova
  int32_t FlareX = 0;        // screen point and depth where the flare was last drawn
  int32_t FlareY = 0;
  float FlareDepth = 0;
  float NovaX = 0;  // camera-space point where the nova was last drawn (NovaZ last computed)
  float NovaY = 0;
  float NovaZ = 0;
};

}  // namespace vortisma
