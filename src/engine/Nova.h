// The burst of a nova: five depth layers of single-pixel patterns around a camera-space
// point, growing as the nova runs. Drawing it again with the same arguments in black
// erases it.
#pragma once
#include <cstdint>

#include "engine/Plotter.h"

namespace vortisma {

// (X, Y, Z) is the star's camera-space point; left counts down from length to 1; scale sizes
// the burst and spaces its layers in depth.
void DrawNova(const Plotter& plot, float X, float Y, float Z, int16_t left, uint32_t colour,
              int16_t length, float scale);

}  // namespace vortisma
