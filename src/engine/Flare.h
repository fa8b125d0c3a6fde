// The flare of a newly born star: a cross-shaped sparkle of single pixels whose rings
// shrink as the flare runs out. Drawing it again with the same arguments in black erases it.
#pragma once
#include <cstdint>

#include "engine/Plotter.h"

namespace vortisma {

// (x, y) is the star's screen point and depth its Z; left counts down from length to 1;
// scale sizes the rings.
void DrawFlare(const Plotter& plot, int32_t x, int32_t y, float depth, int16_t left,
               int16_t length, float scale, uint32_t colour);

}  // namespace vortisma
