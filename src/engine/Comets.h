// One frame of the comets of the visited galaxy: possibly start one, move each nucleus along
// its orbit, and move, draw, age and re-emit or retire its particles.
#pragma once
#include <cstdint>

#include "engine/CometState.h"
#include "engine/EngineContext.h"

namespace vortisma {

// tilt and (GX, GY, GZ) are the visited galaxy's; controlPoint is the tour segment being
// flown (comets start only after segment universe.GPCtrl + 1, and stop emitting at or
// before it). The comet type is comets.CometTypeIndex, in engine units.
void AnimateComets(EngineContext& ctx, CometState& comets, float tilt, float GX, float GY,
                   float GZ, int16_t controlPoint);

}  // namespace vortisma
