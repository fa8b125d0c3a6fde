/*
 * Flies stars outwards by lowering their depth and dividing X and Y by it. SX, SY and Z keep what
 * was last drawn, so Frame can repeat that dot to erase it; Start must therefore run before the
 * first Frame.
 */
#include "engine/CreditsStarField.h"

#include <cmath>

#include "common/General.h"

namespace vortisma {

CreditsStarField::CreditsStarField(int16_t i3DStars, float f3DSpeed)
    : speed_(ClampSingle(f3DSpeed, 0.0025f, 0.25f)) {
  const std::size_t n = static_cast<std::size_t>(ClampInt(i3DStars, 10, 200)) + 1;
  X.assign(n, 0.0f);
  Y.assign(n, 0.0f);
  Z.assign(n, 0.0f);
  SX.assign(n, 0.0f);
  SY.assign(n, 0.0f);
}

int16_t StarDotWidth(float z) { return static_cast<int16_t>(std::trunc(1.0f / z)); }

void CreditsStarField::Rebirth(Random& rnd, std::size_t i) {
  X[i] = 2.0f * rnd.Next() - 1.0f;
  Y[i] = 2.0f * rnd.Next() - 1.0f;
  Z[i] = 1.0f;
  SX[i] = X[i];
  SY[i] = Y[i];
}

void CreditsStarField::Start(Random& rnd, const Dot& dot) {
  for (std::size_t i = 0; i < X.size(); ++i) {
    Rebirth(rnd, i);
    dot(SX[i], SY[i], 1);
  }
}

void CreditsStarField::Frame(Random& rnd, const Dot& dot) {
  for (std::size_t i = 0; i < X.size(); ++i) {
    dot(SX[i], SY[i], StarDotWidth(Z[i]));
    Z[i] -= speed_;
    SX[i] = X[i] / Z[i];
    SY[i] = Y[i] / Z[i];
    // The depth test is needed besides the edges: a star near the axis can stay within -1..1 even
    // at a negative depth.
    if (SX[i] < -1.0f || SX[i] > 1.0f || SY[i] < -1.0f || SY[i] > 1.0f || Z[i] < 0.02) {
      Rebirth(rnd, i);
    }
    dot(SX[i], SY[i], StarDotWidth(Z[i]));
  }
}

}  // namespace vortisma
