// Where the camera tour stands, handed to each galaxy frame: which galaxy is visited, the
// segment being flown and how far into it, and whether this is the single-galaxy preview.
#pragma once
#include <cstdint>

namespace vortisma {

struct FrameControl {
  int16_t CurrentGalaxy = 0;    // galaxy being visited (0 when not visiting)
  int16_t ControlPoint = 0;     // 1-based segment number within the visit
  float SegmentFraction = 0;    // 0..1 inside the segment
  bool Visiting = false;        // the camera visits CurrentGalaxy
  bool SingleGalaxy = false;    // the preview: comets belong to galaxy 0
};

}  // namespace vortisma
