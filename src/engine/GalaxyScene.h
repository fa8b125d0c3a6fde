// The arrays a galaxy animation runs on, sized once per run: the galaxies, their stars, the
// stars' trails with the trail slot they share, and the comets of the visited galaxy.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/CometState.h"
#include "engine/GalaxyState.h"
#include "engine/StarState.h"
#include "engine/StarTrails.h"

namespace vortisma {

struct GalaxyScene {
  std::vector<GalaxyState> Galaxies;
  std::vector<StarState> Stars;
  StarTrails Trails;
  int32_t TrailSlot = 0;  // 0 .. Trails.Length - 1, the trail entry of the current frame
  CometState Comets;

  // Sizes every array, all fields zero (at least one trail point per star).
  void Allocate(int32_t galaxies, int32_t stars, int32_t trailLength) {
    Galaxies.assign(static_cast<std::size_t>(galaxies > 0 ? galaxies : 0), GalaxyState{});
    Stars.assign(static_cast<std::size_t>(stars > 0 ? stars : 0), StarState{});
    Trails.Resize(stars, trailLength);
    TrailSlot = 0;
    Comets = CometState{};
  }
};

}  // namespace vortisma
