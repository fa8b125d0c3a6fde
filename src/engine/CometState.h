// The comets of the visited galaxy: up to 51 slots, each a nucleus on a star orbit, and the
// 2000 particles they shed; slot k owns particles k x CometStars .. k x CometStars +
// CometStars - 1. Which galaxy type's comet parameters apply, and how many slots are in
// use, travel with the state.
#pragma once
#include <array>
#include <cstdint>

#include "settings/GalaxyType.h"

namespace vortisma {

inline constexpr int kCometSlots = 51;
inline constexpr int kCometParticles = 2000;

struct CometSlot {
  bool Active = false;    // re-emits expiring particles
  int16_t Live = 0;       // particles still alive; 0 means the slot is free
  float Orbit = 0;        // orbit radius of the nucleus
  float Height = 0;       // height of the nucleus above the galaxy plane
  float Angle = 0;        // orbit angle of the nucleus, radians
  float AngularStep = 0;  // angle added per frame
};

struct CometParticle {
  bool Alive = false;
  float X = 0, Y = 0, Z = 0;     // camera space
  float VX = 0, VY = 0, VZ = 0;  // per frame
  int32_t ScreenX = 0;           // where it was last plotted
  int32_t ScreenY = 0;
  int16_t Age = 0;  // 2 per drawn frame; picks the colour; stops counting instead of wrapping
};

// Slots in use for comets of `cometStars` particles: as many as 2000 particles allow, at
// most 50 (a count below 1 is taken as 1).
inline int16_t CometSlotCountFor(int16_t cometStars) {
  const int stars = cometStars > 0 ? cometStars : 1;
  const int count = kCometParticles / stars;
  return static_cast<int16_t>(count < 50 ? count : 50);
}

struct CometState {
  std::array<CometSlot, kCometSlots> Slots{};
  std::array<CometParticle, kCometParticles> Particles{};
  int16_t CometTypeIndex = 0;  // galaxy type whose comet parameters apply
  int16_t CometSlotCount = 0;  // slots in use

  // Makes `typeIndex` the comet type and recomputes CometSlotCount from its CometStars. An
  // index that names no type leaves no slot in use.
  void SelectCometType(int16_t typeIndex, const GalaxyTypes& types) {
    CometTypeIndex = typeIndex;
    CometSlotCount = typeIndex >= 0 && typeIndex < kGalaxyTypeCount
                         ? CometSlotCountFor(types[static_cast<std::size_t>(typeIndex)].CometStars)
                         : 0;
  }
};

}  // namespace vortisma
