// One frame of the ambient stars: each star erases itself, then lives on (moves and is drawn
// in the colour of its age) or is reborn at a random point of a shell around the viewer.
#pragma once
#include <cstdint>
#include <span>

#include "engine/EngineContext.h"
#include "universe/AmbientStar.h"

namespace vortisma {

enum AmbientMode : int16_t {
  AmbientExpanding = 0,  // reborn stars fly outwards with the expansion
  AmbientTouring = 1,    // reborn stars move with the camera's motion (dx, dy, dz)
};

struct AmbientStep {
  float dx = 0, dy = 0, dz = 0;  // velocity of reborn stars in touring mode
  float zOffset = 0;             // depth added to a reborn star's position
  float shell = 0;               // how far reborn stars are pushed towards the shell, 0..1
  float persist = 0;             // chance per frame that a star lives on
  float ageStep = 0;             // age added per frame
  float radius = 0;              // radius of the rebirth shell (never 0)
  float speed = 0;               // outward speed at the shell in expanding mode
  int16_t mode = AmbientTouring; // AmbientMode; any other value keeps a reborn star's velocity
};

void StepAmbientStars(EngineContext& ctx, std::span<AmbientStar> stars, const AmbientStep& step);

}  // namespace vortisma
