// The surface a run draws into and the projection values derived from its size. Each run
// (the hack, an output's universe, a preview, the snapshot) holds its own, bound to its own
// target for the run's lifetime; nothing else keeps one.
#pragma once
#include <cstdint>

#include "platform/Surface.h"

namespace vortisma {

struct ViewState {
  Surface* DrawDC = nullptr;  // what the plotting writes into
  int32_t ScreenWidth = 0;
  int32_t ScreenHeight = 0;
  int32_t CenterX = 0;
  int32_t CenterY = 0;
  float ProjScaleX = 0.0f;
  float ProjScaleY = 0.0f;
  float AspectRatio = 0.0f;
};

}  // namespace vortisma
