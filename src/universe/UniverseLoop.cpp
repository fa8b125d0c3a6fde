/*
 * Runs universes in an endless cycle: an expansion places the galaxies, a tour flies the camera
 * among them, the drawing is cleared and the next universe begins. Preparation comes once, before
 * the cycle, because it clamps and scales the settings in place and sizes the arrays from the
 * results. The positions left by the expansion become world positions, from which each tour frame
 * derives the camera-relative ones it draws. The steps share one UniverseRun, and a stop ends the
 * cycle after the expansion or the tour.
 */
#include "universe/UniverseLoop.h"

#include <cmath>

#include "common/General.h"
#include "common/Rounding.h"
#include "engine/EngineUnits.h"
#include "engine/FrameControl.h"
#include "engine/GalaxyFrame.h"
#include "engine/Plotter.h"
#include "settings/GalaxyTypeTable.h"
#include "settings/UniverseSettingsTable.h"
#include "universe/AmbientStars.h"
#include "universe/CameraTour.h"
#include "universe/Expansion.h"

namespace vortisma {

// Needed before each run, since PrepareUniverseRun rewrites both records in place.
void LoadUniverseSettings(SettingsStore& store, UniverseSettings& universe, GalaxyTypes& types) {
  universe = ReadUniverseSettings(store);
  LoadGalaxyTypes(store, types);
}

// Must run once per loaded record: a second call would scale Expand by 0.001 again and remap
// Damping again.
float AdjustUniverseSettings(UniverseSettings& u) {
  u.Stars = ClampInt(u.Stars, 10, 9999);
  u.Galaxy = ClampInt(u.Galaxy, 1, 999);
  u.STrail = ClampInt(u.STrail, 1, 999);
  // Keeps Stars * STrail within 32000: 9999 stars leave a trail of at most 3. Stars has to be
  // clamped first, which also rules out a division by zero.
  u.STrail = MinInt(u.STrail, static_cast<int16_t>(32000 / u.Stars));
  u.Expand = static_cast<float>(ClampSingle(u.Expand, 1.0f, 9999.0f) * 0.001);
  u.ESteps = ClampInt(u.ESteps, 1, 9999);
  u.Symetry = ClampSingle(u.Symetry, 0.0f, 1.0f);
  u.Persist = ClampSingle(u.Persist, 0.25f, 1.0f);
  const float d = ClampSingle(u.Damping, 0.0f, 1.0f);
  // Reverses the range and halves it: 0 becomes 1.0, 0.2 becomes 0.9 and 1 becomes 0.5.
  u.Damping = static_cast<float>((1.0 - d) * 0.5 + 0.5);
  u.HWRatio = ClampSingle(u.HWRatio, 0.0f, 99.9f);
  u.Profile = ClampInt(u.Profile, 0, 6);
  u.NewFreq = ClampInt(u.NewFreq, 0, 9999);
  const double pct = std::nearbyint(static_cast<double>(u.NewPctStEx));
  // The negated comparison also turns a NaN into 0; 37.4 is rounded to 37 and stored as 0.37.
  u.NewPctStEx = static_cast<float>((!(pct >= 0.0) ? 0.0 : pct > 100.0 ? 100.0 : pct) * 0.01);
  u.GSteps = ClampInt(u.GSteps, 1, 9999);
  u.GPCtrl = ClampInt(u.GPCtrl, 1, 999);
  u.GCCtrl = ClampInt(u.GCCtrl, 0, 999);
  u.AmStar = ClampInt(u.AmStar, 1, 999);
  u.AmPers = ClampSingle(u.AmPers, 0.25f, 1.0f);
  u.AmCAge = ClampSingle(u.AmCAge, 0.0f, 10.0f);
  return static_cast<float>(ClampSingle(2500.0f, 0.0f, 9999.0f) * 0.01);
}

// Copies the front's radius and speed as they stand, so a step has to be built anew whenever they
// or the camera change.
AmbientStep UniverseAmbientStep(const UniverseRun& run, int16_t mode, const Point3& cameraMotion) {
  const UniverseSettings& u = run.engine.universe;
  AmbientStep step;
  step.dx = cameraMotion.x;
  step.dy = cameraMotion.y;
  step.dz = cameraMotion.z;
  step.zOffset = run.OriginDepth;
  step.shell = u.Symetry;
  step.persist = u.AmPers;
  step.ageStep = u.AmCAge;
  step.radius = run.ExpandRadius;
  step.speed = run.ExpandSpeed;
  step.mode = mode;
  return step;
}

void PrepareUniverseRun(UniverseRun& run) {
  UniverseSettings& u = run.engine.universe;
  // Comes first because the sizes below must be the clamped values.
  run.OriginDepth = AdjustUniverseSettings(u);
  run.scene.Allocate(u.Galaxy, u.Stars, u.STrail);
  run.ambient.assign(static_cast<std::size_t>(u.AmStar), AmbientStar{});
  run.expanding.assign(static_cast<std::size_t>(u.Stars), ExpandingStar{});
  run.galaxyVelocity.assign(static_cast<std::size_t>(u.Galaxy), Point3{});
  run.ControlPoints = {};
  ToEngineUnits(run.engine.galaxyTypes);
}

void RunUniverse(UniverseRun& run) {
  const UniverseSettings& u = run.engine.universe;
  PrepareUniverseRun(run);
  for (;;) {
    run.scene.TrailSlot = 0;
    run.ExpandSpeed = run.ExpandRadius = u.Expand;
    ExpandUniverse(run);
    if (run.flags.StopRequested) return;
    // TourFrame overwrites GX, GY and GZ on every frame, so the expansion's final positions are
    // saved here.
    for (GalaxyState& g : run.scene.Galaxies) {
      g.WorldX = g.GX;
      g.WorldY = g.GY;
      g.WorldZ = g.GZ;
      g.Hue = run.engine.galaxyTypes[static_cast<std::size_t>(g.TypeIndex)].HueStart;
    }
    if (RunTour(run)) return;
    run.pacing.ClearDrawing();
  }
}

bool TourFrame(UniverseRun& run, int16_t galaxyIndex, int16_t controlPoint, float t, bool visiting) {
  const auto& p = run.ControlPoints;
  run.CameraPos = BSplinePoint(t, p[0], p[1], p[2], p[3]);
  if (visiting) run.pacing.StampFrame();
  // Previous minus current, so the stars shift against the camera: a move from x = 2 to x = 5
  // gives -3. It must be taken before PrevCameraPos is updated.
  const Point3 d{run.PrevCameraPos.x - run.CameraPos.x, run.PrevCameraPos.y - run.CameraPos.y,
                 run.PrevCameraPos.z - run.CameraPos.z};
  run.PrevCameraPos = run.CameraPos;
  for (AmbientStar& a : run.ambient) {
    a.vx = d.x;
    a.vy = d.y;
    a.vz = d.z;
  }
  const GalaxyTypes& types = run.engine.galaxyTypes;
  for (GalaxyState& g : run.scene.Galaxies) {
    const GalaxyType& type = types[static_cast<std::size_t>(g.TypeIndex)];
    g.GX = g.WorldX - run.CameraPos.x;
    g.GY = g.WorldY - run.CameraPos.y;
    g.GZ = g.WorldZ - run.CameraPos.z;
    g.Tilt += type.AngleTInc;
    g.SinTilt = std::sin(g.Tilt);
    g.CosTilt = std::cos(g.Tilt);
    if (visiting) {
      g.Hue += type.HWheelInc;
      // A single subtraction suffices while HWheelInc is at most 360: 359 + 3 wraps to 2.
      if (g.Hue > 360.0f) g.Hue -= 360.0f;
    }
  }
  FrameControl control;
  control.CurrentGalaxy = visiting ? galaxyIndex : 0;
  control.ControlPoint = controlPoint;
  control.SegmentFraction = t;
  control.Visiting = visiting;
  control.SingleGalaxy = false;
  AnimateGalaxyFrame(run.engine, run.scene, control);

  StepAmbientStars(run.engine, run.ambient, UniverseAmbientStep(run, AmbientTouring, d));
  return run.pacing.FrameWait();
}

void ResetComets(UniverseRun& run, int16_t galaxyIndex) {
  CometState& comets = run.scene.Comets;
  if (galaxyIndex > 0) {
    const Plotter plot(run.engine.view, run.engine.display);
    // Erasing relies on Alive, so this loop has to finish before the next one clears the flags.
    for (CometParticle& particle : comets.Particles) {
      if (particle.Alive) plot.PlotStar(particle.ScreenX, particle.ScreenY, 0);
    }
    for (CometParticle& particle : comets.Particles) particle.Alive = false;
  }
  comets.SelectCometType(comets.CometTypeIndex, run.engine.galaxyTypes);
  comets.Slots = {};
}

}  // namespace vortisma
