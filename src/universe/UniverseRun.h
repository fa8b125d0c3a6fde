// The state of one running universe: what it draws with and waits on, the galaxies, stars,
// trails and comets of its scene, its ambient stars, the camera's control points and the
// expansion front. Sized once per run by RunUniverse and reused by every universe cycle.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/EngineContext.h"
#include "engine/FramePacing.h"
#include "engine/GalaxyScene.h"
#include "engine/RandomPoints.h"
#include "engine/RunFlags.h"
#include "universe/AmbientStar.h"

namespace vortisma {

// Where a star stands in the expansion that builds a universe.
enum ExpansionPhase : int16_t {
  PhaseExpanding = 0,  // flying outwards, drawing its trail
  PhaseLeaving = 1,    // stopped; erasing its trail, one point a step
  PhaseInGalaxy = 2,   // orbiting in its galaxy
};

struct ExpandingStar {
  Point3 position;
  Point3 velocity;
  int16_t phase = PhaseExpanding;
  int32_t phaseAge = 0;
};

struct UniverseRun {
  UniverseRun(EngineContext& engine, FramePacing& pacing, RunFlags& flags)
      : engine(engine), pacing(pacing), flags(flags) {}

  EngineContext& engine;
  FramePacing& pacing;
  RunFlags& flags;

  GalaxyScene scene;
  std::vector<AmbientStar> ambient;

  // The camera tour: a window of four control points and the camera's last two positions.
  std::array<Point3, 4> ControlPoints{};
  Point3 CameraPos;
  Point3 PrevCameraPos;

  // The expansion: its speed, the radius of its front, and the per-star and per-galaxy
  // working values (kept for the run so that no expansion allocates).
  float ExpandSpeed = 0;
  float ExpandRadius = 0;
  float OriginDepth = 0;  // depth in front of the starting camera where a universe begins
  std::vector<ExpandingStar> expanding;
  std::vector<Point3> galaxyVelocity;
};

}  // namespace vortisma
