// One galaxy type's parameters, in setting units (degrees, whole numbers where the ranges say
// so), and the array of the 16 types the universe draws its galaxies from.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace vortisma {

struct GalaxyType {
  int16_t Percent = 0;
  std::string Name;
  float Radius = 0;
  float Rotation = 0;
  float Distance = 0;
  int16_t NewFreq = 0;
  int16_t NewFrames = 0;
  float NewExtMult = 0;
  float NovaFreq = 0;
  int16_t NovaFrames = 0;
  float NovaExtMult = 0;
  float CometFreq = 0;
  int16_t CometStars = 0;
  float CometOrbit = 0;
  float CometSpeed = 0;
  float CometSWind = 0;
  float CometSPersist = 0;
  float CometCPersist = 0;
  float RadiusExp = 0;
  float HeightExp = 0;
  float GHW_Ratio = 0;
  float AngleTilt = 0;
  float AngleTInc = 0;
  float ColorMult = 0;
  float HWheelInc = 0;
  int16_t ColorComp = 0;
  int16_t HueStart = 0;
  int16_t Profile = 0;
};

inline constexpr int kGalaxyTypeCount = 16;
using GalaxyTypes = std::array<GalaxyType, kGalaxyTypeCount>;

}  // namespace vortisma
