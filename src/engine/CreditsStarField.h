// The star field behind the credits: white dots that fly out of the centre towards the
// viewer, growing as they come closer. Coordinates run from -1 to 1 both ways; every dot is
// drawn by exclusive or, so drawing it again at the same place and width erases it.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Random.h"

namespace vortisma {

class CreditsStarField {
 public:
  // Draws (or, the second time, erases) a dot of `width` pixels at (x, y).
  using Dot = std::function<void(float x, float y, int16_t width)>;

  // i3DStars is clamped to 10..200 and gives stars 0..N; speed (depth per frame) is
  // clamped to 0.0025..0.25.
  CreditsStarField(int16_t i3DStars, float f3DSpeed);

  int StarCount() const { return static_cast<int>(X.size()); }
  float Speed() const { return speed_; }

  // Every star born at depth 1 at a random direction and drawn once, one pixel wide.
  void Start(Random& rnd, const Dot& dot);
  // One frame: each star is erased, moves closer, is born again when it leaves the field or
  // comes nearer than 0.02, and is drawn again.
  void Frame(Random& rnd, const Dot& dot);

  // The star arrays, indices 0..N.
  std::vector<float> X, Y, Z, SX, SY;

 private:
  void Rebirth(Random& rnd, std::size_t i);
  float speed_;
};

// The width of a star at depth z: the integer part of 1 / z.
int16_t StarDotWidth(float z);

}  // namespace vortisma
