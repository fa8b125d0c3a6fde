/*
 * Feeds control points one at a time into the run's four-point window and flies one spline segment
 * after each push. A true result from a frame ends the segment and the whole tour at once.
 */
#include "universe/CameraTour.h"

#include "universe/UniverseLoop.h"

namespace vortisma {

namespace {

// The curve is pulled towards its points without generally touching them: values 0, 6, 0, 0 give 4
// at t = 0 and 1 at t = 1.
float SplineAxis(float t, float p0, float p1, float p2, float p3) {
  const float t2 = t * t;
  const float t3 = t2 * t;
  return 0.16666666f * ((-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3 +
                        (3.0f * p0 - 6.0f * p1 + 3.0f * p2) * t2 + (-3.0f * p0 + 3.0f * p2) * t +
                        (p0 + 4.0f * p1 + p2));
}

}  // namespace

Point3 BSplinePoint(float t, const Point3& p0, const Point3& p1, const Point3& p2, const Point3& p3) {
  return {SplineAxis(t, p0.x, p1.x, p2.x, p3.x), SplineAxis(t, p0.y, p1.y, p2.y, p3.y),
          SplineAxis(t, p0.z, p1.z, p2.z, p3.z)};
}

void PushControlPoint(UniverseRun& run, const Point3& q) {
  auto& p = run.ControlPoints;
  p[0] = p[1];
  p[1] = p[2];
  p[2] = p[3];
  p[3] = q;
}

bool FlySegment(UniverseRun& run, int16_t controlPoint, bool visiting, int16_t galaxyIndex) {
  // With GSteps 4, t takes 0, 0.25, 0.5, 0.75 and 1: five frames, the last at the point where the
  // next segment starts. Where the step is inexact, rounding can carry the sum past 1 and drop
  // that last frame.
  const float dt = static_cast<float>(1.0 / run.engine.universe.GSteps);
  for (float t = 0.0f; t <= 1.0f; t = t + dt) {
    if (TourFrame(run, galaxyIndex, controlPoint, t, visiting)) return true;
  }
  return false;
}

bool RunTour(UniverseRun& run) {
  const UniverseSettings& u = run.engine.universe;
  const GalaxyTypes& types = run.engine.galaxyTypes;
  run.ControlPoints = {};
  run.PrevCameraPos = {};
  const int16_t galaxies = static_cast<int16_t>(run.scene.Galaxies.size());
  for (int16_t g = 0; g < galaxies; ++g) {
    const GalaxyState& galaxy = run.scene.Galaxies[static_cast<std::size_t>(g)];
    for (int S = 1; S <= u.GPCtrl + u.GCCtrl; ++S) {
      const float D = types[static_cast<std::size_t>(galaxy.TypeIndex)].Distance;
      // Approach points of one galaxy are identical; once three fill the window's end, the segment
      // finishes exactly on them.
      Point3 q{galaxy.WorldX, galaxy.WorldY, galaxy.WorldZ - D};
      // With D = 100 and GCCtrl = 3, z runs through WorldZ - 50, WorldZ and WorldZ + 50.
      if (S > u.GPCtrl) {
        // Core points, spread from the viewing point to half a distance behind the centre.
        q.z = static_cast<float>(q.z + D * 1.5 * (static_cast<double>(S - u.GPCtrl) / u.GCCtrl));
      }
      PushControlPoint(run, q);
      // Comets change to this galaxy before the first core segment is flown, not during the
      // approach.
      if (S == u.GPCtrl + 1) {
        run.scene.Comets.CometTypeIndex = galaxy.TypeIndex;
        ResetComets(run, g);
      }
      if (FlySegment(run, static_cast<int16_t>(S), true, g)) return true;
    }
  }
  // The fly-away: the last galaxy's comets are erased, then the camera backs off.
  run.scene.Comets.CometTypeIndex = 0;
  ResetComets(run, galaxies);
  for (int S = 1; S <= u.GPCtrl + 1; ++S) {
    // With GPCtrl = 3 the depths are 1, 1, 10 and 5000 times OriginDepth.
    const float depth = S < u.GPCtrl ? run.OriginDepth
                        : S == u.GPCtrl ? 10.0f * run.OriginDepth
                                        : 5000.0f * run.OriginDepth;
    PushControlPoint(run, Point3{0.0f, 0.0f, -depth});
    if (FlySegment(run, static_cast<int16_t>(S), false, 0)) return true;
  }
  return false;
}

}  // namespace vortisma
