// Where each output's pixels lie in one frame that spans outputs of different scales: the
// desktop's layout (logical pixels) stretched by the largest scale, each output's area its own
// size in device pixels. Outputs side by side in the desktop never overlap in the frame, and
// at one common scale the frame is exactly the desktop in device pixels.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/OutputArea.h"
#include "platform/PixelRect.h"

namespace vortisma {

struct LogicalOutput {
  PixelRect place;     // in the desktop, logical pixels
  double scale = 1.0;  // device pixels per logical pixel
  std::string name;
};

// A logical length at a scale, in device pixels: rounded half away from zero, as a buffer's
// size for a fractionally scaled surface is.
int32_t ToDevice(int32_t logical, double scale);

// The areas in the same order as the outputs; the first one is primary. Empty for none.
OutputAreas LayOutInDevicePixels(const std::vector<LogicalOutput>& outputs);

// The size of the frame that holds every area.
PixelRect FrameOf(const OutputAreas& areas);

// A point of an output's surface (logical, surface-local) in the frame.
inline void SurfaceToFrame(const OutputArea& area, double x, double y, double& fx, double& fy) {
  fx = area.rect.x + x * area.scale;
  fy = area.rect.y + y * area.scale;
}

}  // namespace vortisma
