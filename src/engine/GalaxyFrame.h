// One frame of galaxy animation: every star erases what it drew last frame, turns on its
// orbit and is drawn with its trail, dies and is reborn as a flaring new star or a nova;
// the comets of the visited galaxy run; and a few stars are picked to die.
#pragma once
#include "engine/EngineContext.h"
#include "engine/FrameControl.h"
#include "engine/GalaxyScene.h"

namespace vortisma {

// Before the first frame every star holds an InitStar result with its GalaxyIndex set, the
// trails are zero and TrailSlot is 0; before each frame the caller brings the galaxies'
// position, tilt (with its sine and cosine) and hue up to date. The counts are the sizes of
// the scene's arrays; the galaxy types are in engine units. Allocates nothing.
void AnimateGalaxyFrame(EngineContext& ctx, GalaxyScene& scene, const FrameControl& control);

}  // namespace vortisma
