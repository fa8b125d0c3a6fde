// One output's part of a frame that spans several outputs (monitors): where its pixels lie
// in the frame, in device pixels, and how many device pixels it has per logical pixel. Each
// output's universe draws into its own area; the labels go on the primary one.
#pragma once
#include <string>
#include <vector>

#include "platform/PixelRect.h"

namespace vortisma {

struct OutputArea {
  PixelRect rect;        // in the frame, device pixels
  double scale = 1.0;    // device pixels per logical pixel
  bool primary = false;  // the labels are shown on it
  std::string name;      // the output's name (connector), to tell outputs apart
  bool operator==(const OutputArea&) const = default;
};

using OutputAreas = std::vector<OutputArea>;

}  // namespace vortisma
