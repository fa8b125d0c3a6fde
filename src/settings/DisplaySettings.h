// The display settings of a run: pixel block size, focal length, message, frame delay.
#pragma once
#include <cstdint>
#include <string>

namespace vortisma {

struct DisplaySettings {
  int16_t PixelSize = 1;
  float FocalLength = 1.0f;
  std::string LockMessage;
  int32_t TimeDelay = 25;
  int32_t EffectCycle = 0;
  bool WindowResize = false;
};

}  // namespace vortisma
