// The trails of the stars: for each star a ring of its last Length screen points, so that
// each frame can erase the oldest one. Star i owns entries i x Length .. i x Length +
// Length - 1; the scene's TrailSlot picks the entry of the current frame.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vortisma {

struct StarTrails {
  std::vector<int32_t> TrailX;
  std::vector<int32_t> TrailY;
  int32_t Length = 0;  // trail points per star, L

  // Room for `stars` rings of `length` points, all at (0, 0).
  void Resize(int32_t stars, int32_t length) {
    Length = length > 0 ? length : 1;
    const std::size_t n = static_cast<std::size_t>(stars > 0 ? stars : 0) * Length;
    TrailX.assign(n, 0);
    TrailY.assign(n, 0);
  }
};

}  // namespace vortisma
