// The camera tour of a universe: a uniform cubic B-spline through a moving window of four
// control points, pushed for each galaxy in front of it and through its core, then the
// fly-away backwards along the axis of the universe's origin.
#pragma once
#include <cstdint>

#include "engine/RandomPoints.h"
#include "universe/UniverseRun.h"

namespace vortisma {

// The uniform cubic B-spline segment at t (0..1) over four control points.
Point3 BSplinePoint(float t, const Point3& p0, const Point3& p1, const Point3& p2, const Point3& p3);

// Shifts the window of control points by one: P0 := P1, P1 := P2, P2 := P3, P3 := q.
void PushControlPoint(UniverseRun& run, const Point3& q);

// Flies one segment from t = 0 while t <= 1 in steps of 1 / GSteps accumulated in single
// precision, one tour frame per step. True when the run must stop.
bool FlySegment(UniverseRun& run, int16_t controlPoint, bool visiting, int16_t galaxyIndex);

// The tour of every galaxy in index order, then the fly-away. True when the run must stop.
bool RunTour(UniverseRun& run);

}  // namespace vortisma
