// The current drawing surface and the projection values derived from it. One instance is
// shared by the animation window and the previews that borrow it.
#pragma once
#include <cstdint>

#include "platform/DrawingTarget.h"
#include "platform/Surface.h"

namespace vortisma {

struct ViewState {
  Surface* DrawDC = nullptr;             // what the plotting writes into
  DrawingTarget* DrawTarget = nullptr;   // the window whose labels the loops refresh
  DrawingTarget* DrawHost = nullptr;     // the window or picture box DrawDC belongs to, if any
  int32_t ScreenWidth = 0;
  int32_t ScreenHeight = 0;
  int32_t CenterX = 0;
  int32_t CenterY = 0;
  float ProjScaleX = 0.0f;
  float ProjScaleY = 0.0f;
  float AspectRatio = 0.0f;
};

}  // namespace vortisma
