/*
 * Plays the opening of a universe: everything starts at one depth on the view axis, flies apart
 * with damped velocities, and the stars gradually move into orbits of the galaxies. ExpandUniverse
 * first gives stars and ambient stars their velocities, then lets ChooseGalaxyTypes copy the paths
 * of the first stars to the galaxies. In each step it moves the galaxies, takes the stars through
 * their phases and steps the ambient stars. Erasing relies on a ring of past screen positions for
 * each star, indexed by the shared TrailSlot.
 */
#include "universe/Expansion.h"

#include <cmath>

#include "common/Rounding.h"
#include "engine/LookupTables.h"
#include "engine/Plotter.h"
#include "engine/StarPlacement.h"
#include "engine/StarPosition.h"
#include "platform/PixelBatch.h"
#include "universe/AmbientStars.h"
#include "universe/UniverseLoop.h"

namespace vortisma {

namespace {

// Int(Rnd x count): an index 0 .. count - 1.
int16_t RandomIndex(Random& rnd, int count) {
  // The product is truncated, and the clamp catches a result equal to count. The count must be at
  // least 1, since 0 would give index -1.
  const int i = static_cast<int>(static_cast<double>(rnd.Next()) * count);
  return static_cast<int16_t>(i < count ? i : count - 1);
}

// With GVisit set, types are dealt out in turn and those with percentage 0 are skipped:
// percentages 0, 30, 70 and zeros after them give types 1, 2, 1, 2. Otherwise each galaxy draws
// its type by weight.
void ChooseGalaxyTypes(UniverseRun& run, const PercentTotals& totals) {
  const GalaxyTypes& types = run.engine.galaxyTypes;
  const UniverseSettings& u = run.engine.universe;
  int n = 0;  // the sequential cursor, kept across the galaxies
  for (std::size_t g = 0; g < run.scene.Galaxies.size(); ++g) {
    GalaxyState& galaxy = run.scene.Galaxies[g];
    if (u.GVisit != 0) {
      if (totals.running[0] == 1 && totals.total == 1) {
        galaxy.TypeIndex = 0;
      } else {
        for (int tries = 0; tries < kGalaxyTypeCount && types[static_cast<std::size_t>(n)].Percent == 0; ++tries) {
          n = (n + 1) % kGalaxyTypeCount;
        }
        galaxy.TypeIndex = static_cast<int16_t>(n);
        n = (n + 1) % kGalaxyTypeCount;
      }
    } else {
      // The first running total that reaches r wins: for percentages 20, 30, 50 the totals are 20,
      // 50, 100, and r = 35 picks type 1.
      const float r = run.engine.rnd.Next() * static_cast<float>(totals.total);
      galaxy.TypeIndex = 0;
      for (int k = 0; k < kGalaxyTypeCount; ++k) {
        if (totals.running[static_cast<std::size_t>(k)] >= r) {
          galaxy.TypeIndex = static_cast<int16_t>(k);
          break;
        }
      }
    }
    // A galaxy starts where the star of its index starts; one without such a star starts
    // at the origin with a velocity of its own.
    Point3 position{0.0f, 0.0f, run.OriginDepth};
    Point3 velocity;
    if (g < run.expanding.size()) {
      position = run.expanding[g].position;
      velocity = run.expanding[g].velocity;
    } else {
      velocity = UniversePoint(run.engine.rnd, run.engine.view.AspectRatio, u, run.ExpandSpeed);
    }
    galaxy.GX = position.x;
    galaxy.GY = position.y;
    galaxy.GZ = position.z;
    run.galaxyVelocity[g] = velocity;
    galaxy.Tilt = -types[static_cast<std::size_t>(galaxy.TypeIndex)].AngleTilt;
  }
}

// Each galaxy is equally likely here; the percentages have already had their effect through the
// galaxies' types.
void JoinRandomGalaxy(UniverseRun& run, StarState& star) {
  star.GalaxyIndex = RandomIndex(run.engine.rnd, static_cast<int>(run.scene.Galaxies.size()));
  const int16_t type = run.scene.Galaxies[static_cast<std::size_t>(star.GalaxyIndex)].TypeIndex;
  InitStar(run.engine, type, run.engine.galaxyTypes[static_cast<std::size_t>(type)].HueStart, star);
}

}  // namespace

// An all-zero set becomes total 1 with running[0] = 1, so that a weighted draw still ends at type
// 0. The sum is kept in 16 bits.
PercentTotals RunningPercentTotals(const GalaxyTypes& types) {
  PercentTotals t;
  for (int k = 0; k < kGalaxyTypeCount; ++k) {
    t.total = static_cast<int16_t>(t.total + types[static_cast<std::size_t>(k)].Percent);
    t.running[static_cast<std::size_t>(k)] = t.total;
  }
  if (t.total == 0) {
    t.total = 1;
    t.running[0] = 1;
  }
  return t;
}

// For example, 12 steps give 2.4, so no star stops in steps 0 and 1.
int32_t ExpansionLimit(int16_t eSteps) { return RoundToInt32(eSteps * 0.2); }

// Entry i of run.expanding, entry i of scene.Stars and the i-th stretch of the trail arrays belong
// to the same star, and galaxyVelocity runs parallel to Galaxies. The trail length must be at
// least 1, as TrailSlot is taken modulo it.
void ExpandUniverse(UniverseRun& run) {
  EngineContext& ctx = run.engine;
  const UniverseSettings& u = ctx.universe;
  GalaxyScene& scene = run.scene;
  const int32_t L = scene.Trails.Length;
  const float damping = u.Damping;

  const int32_t limit = ExpansionLimit(u.ESteps);
  scene.TrailSlot = 0;
  run.ExpandSpeed = u.Expand;
  run.ExpandRadius = u.Expand;
  const PercentTotals totals = RunningPercentTotals(ctx.galaxyTypes);

  for (ExpandingStar& s : run.expanding) {
    s.phase = PhaseExpanding;
    s.phaseAge = 0;
    s.position = {0.0f, 0.0f, run.OriginDepth};
    s.velocity = UniversePoint(ctx.rnd, ctx.view.AspectRatio, u, run.ExpandSpeed);
  }
  for (AmbientStar& a : run.ambient) {
    a.age = 0;
    a.x = 0;
    a.y = 0;
    a.z = run.OriginDepth;
    const Point3 v = UniversePoint(ctx.rnd, ctx.view.AspectRatio, u, run.ExpandSpeed);
    a.vx = v.x;
    a.vy = v.y;
    a.vz = v.z;
  }
  // Comes after the star loop because the galaxies copy the stars' starting positions and
  // velocities.
  ChooseGalaxyTypes(run, totals);

  const Plotter plot(ctx.view, ctx.display);
  const Projection& view = plot.View();
  for (int32_t k = 0; k < u.ESteps; ++k) {
    run.pacing.StampFrame();
    for (std::size_t g = 0; g < scene.Galaxies.size(); ++g) {
      GalaxyState& galaxy = scene.Galaxies[g];
      Point3& v = run.galaxyVelocity[g];
      galaxy.GX += v.x;
      galaxy.GY += v.y;
      galaxy.GZ += v.z;
      // Damped after the move, as for the stars below, so a galaxy keeps to the path of the star
      // of its index while that star expands beyond kNearestDepth.
      v = {v.x * damping, v.y * damping, v.z * damping};
      galaxy.Tilt += ctx.galaxyTypes[static_cast<std::size_t>(galaxy.TypeIndex)].AngleTInc;
      galaxy.SinTilt = std::sin(galaxy.Tilt);
      galaxy.CosTilt = std::cos(galaxy.Tilt);
    }
    // Runs through the ramp once over the expansion: with 200 steps, step 50 gives entry 25, and
    // step 199 gives 99.5, which rounds to 100 and is cut to 99.
    const int32_t rampIndex = RoundToInt32(k * (100.0 / u.ESteps));
    const uint32_t colour = ColorRamp[static_cast<std::size_t>(rampIndex < 99 ? rampIndex : 99)];
    // The step's pixel writes are done together, row by row, as in the galaxy frame.
    PixelBatch batch(ctx.view.DrawDC);

    for (std::size_t i = 0; i < run.expanding.size(); ++i) {
      ExpandingStar& s = run.expanding[i];
      StarState& star = scene.Stars[i];
      // Each star owns L consecutive cells: with L = 4, star 3 at TrailSlot 2 uses cell 14.
      const std::size_t slot = i * static_cast<std::size_t>(L) + static_cast<std::size_t>(scene.TrailSlot);
      int32_t& trailX = scene.Trails.TrailX[slot];
      int32_t& trailY = scene.Trails.TrailY[slot];
      switch (s.phase) {
        case PhaseExpanding: {
          ++s.phaseAge;
          // During the first L steps the cell holds nothing drawn by this expansion. With L = 3,
          // step 4 of the phase is the first to erase, and it removes the point of step 1.
          if (s.phaseAge > L) plot.PlotStar(trailX, trailY, 0);
          // Drawn even while k < limit makes the value irrelevant, so the generator advances by
          // one for each expanding star.
          const float r = ctx.rnd.Next();
          if (k < limit || r < u.Persist) {
            s.position.z += s.velocity.z;
            if (s.position.z > kNearestDepth) {
              s.position.x += s.velocity.x;
              s.position.y += s.velocity.y;
              const ScreenPoint p = view.Project(s.position.x, s.position.y, s.position.z);
              trailX = p.x;
              trailY = p.y;
              plot.PlotStar(trailX, trailY, colour);
            }
          } else {
            s.phase = PhaseLeaving;
            s.phaseAge = 0;
          }
          break;
        }
        case PhaseLeaving:
          ++s.phaseAge;
          plot.PlotStar(trailX, trailY, 0);
          // After L steps the ring has gone round once and all the star's old points are erased,
          // so its cells are free for the orbit.
          if (s.phaseAge == L) {
            s.phase = PhaseInGalaxy;
            JoinRandomGalaxy(run, star);
          }
          break;
        default: {
          ++star.Age;
          plot.PlotStar(trailX, trailY, 0);
          star.Angle += star.AngularStep;
          const GalaxyState& g = scene.Galaxies[static_cast<std::size_t>(star.GalaxyIndex)];
          const StarDepth depth = StarDepthOf(star.Orbit, star.Angle, star.Height, g);
          if (depth.Z > kNearestDepth) {
            const ScreenPoint p =
                view.Project(StarX(star.Orbit, star.Angle, g), StarY(depth, star.Height, g), depth.Z);
            trailX = p.x;
            trailY = p.y;
            plot.PlotStar(trailX, trailY, star.Color);
          }
          break;
        }
      }
      s.velocity = {s.velocity.x * damping, s.velocity.y * damping, s.velocity.z * damping};
    }
    for (AmbientStar& a : run.ambient) {
      a.vx *= damping;
      a.vy *= damping;
      a.vz *= damping;
    }
    run.ExpandSpeed *= damping;
    // The radius grows by the damped speed: Expand 1 and Damping 0.5 give 1, 1.5, 1.75 and so on
    // towards 2.
    run.ExpandRadius += run.ExpandSpeed;

    StepAmbientStars(ctx, run.ambient, UniverseAmbientStep(run, AmbientExpanding, Point3{}));
    // Ends the batch before the wait, so that the step's pixels do not stay pending during it.
    batch.End();

    scene.TrailSlot = (scene.TrailSlot + 1) % L;
    if (run.pacing.FrameWait()) return;
  }
  // Stars still expanding or leaving are assigned now, so that after a full run each star has a
  // galaxy. The early return above skips this.
  for (std::size_t i = 0; i < run.expanding.size(); ++i) {
    if (run.expanding[i].phase != PhaseInGalaxy) JoinRandomGalaxy(run, scene.Stars[i]);
  }
}

}  // namespace vortisma
