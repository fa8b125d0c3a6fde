#include "engine/ProfileHeight.h"

#include <cmath>

namespace vortisma {

namespace {

// The root of a negative number has no value: the thickness is then 0.
double Root(double v) { return v >= 0.0 ? std::sqrt(v) : NAN; }

// The shapes are written as computed, not simplified: the constants are what the shapes
// were drawn with (0.714 as a single, so the first two arcs of the standard profile meet
// to within 0.0003 x R).
double Thickness(int16_t profile, double r, double R) {
  switch (profile) {
    case ProfileStandard: {
      const double k = static_cast<double>(0.714f);
      if (r <= R / 4) return R * k * (4 / R) * Root((R / k) * 0.0625 * (R / k) - r * r);
      if (r <= R / 2) {
        const double u = R * 0.5 - r;
        return 1.4 * R - R * k * (4 / R) * Root((R / k) * 0.0625 * (R / k) - u * u);
      }
      const double u = r - R * 0.5;
      return Root(R * R * 0.25 - u * u) * 0.4 * (2 / R) * R;
    }
    case ProfileTopLike: {
      if (r < 0.1 * R) return R * (0.75 + (10 / R * 0.25) * Root(0.01 * R * R - r * r));
      if (r < 0.75 * R) {
        const double a = 0.65 * R;
        const double u = 0.85 * R - r - 0.1 * R;
        return 0.25 * R + 0.5 * R * (1 - Root(a * a - u * u) / a);
      }
      const double a = 0.25 * R;
      const double u = r - 0.75 * R;
      return Root(a * a - u * u);
    }
    case ProfileSpherical: return Root(R * R - r * r);
    case ProfileConical: return R - r;
    case ProfileHyperbolic: return R - Root(R * R - (R - r) * (R - r));
    case ProfileOuterHyperbolic: return R - Root(R * R - r * r);
    case ProfileInnerHyperbolic: return Root(R * R - (R - r) * (R - r));
    default: return 0.0;
  }
}

}  // namespace

float ProfileHeight(Random& rnd, int16_t profile, float r, float R) {
  double d = Thickness(profile, r, R);
  if (!(std::fabs(d) <= 3.4028234663852886e38)) d = 0.0;  // no value, or too large for a single
  const float sign = rnd.Next() - 0.5f;
  if (sign > 0.0f) return static_cast<float>(d);
  if (sign < 0.0f) return static_cast<float>(-d);
  return 0.0f;
}

}  // namespace vortisma
