#include "universe/AmbientStars.h"

#include <cmath>

#include "engine/LookupTables.h"
#include "engine/Plotter.h"
#include "engine/RandomPoints.h"
#include "platform/PixelBatch.h"

namespace vortisma {

namespace {

// The ramp entry of an age: rounded (ties to even) and at most 99; 99 from 100 on.
uint32_t AgeColour(float age) {
  if (age >= 100.0f) return ColorRamp[99];
  if (!(age >= 0.0f)) return ColorRamp[0];
  // std::rint: ties to even like std::nearbyint, without a library call per star
  const int i = static_cast<int>(std::rint(age));
  return ColorRamp[static_cast<std::size_t>(i < 99 ? i : 99)];
}

// A new place in the shell and the velocity of the mode; drawn from the next frame on.
[[gnu::noinline]] void Reborn(Random& rnd, float aspect, const AmbientStep& step, AmbientStar& s) {
  const Point3 p = ShellPoint(rnd, aspect, step.radius, step.shell);
  s.x = p.x;
  s.y = p.y;
  s.z = p.z;
  if (step.mode == AmbientExpanding) {
    if (step.radius != 0.0f) {  // outward, in proportion to the distance
      s.vx = step.speed * (s.x / step.radius) * aspect;
      s.vy = step.speed * (s.y / step.radius);
      s.vz = step.speed * (s.z / step.radius);
    }
  } else if (step.mode == AmbientTouring) {
    s.vx = step.dx;
    s.vy = step.dy;
    s.vz = step.dz;
  }
  s.z += step.zOffset;
  s.age = 0;
}

}  // namespace

void StepAmbientStars(EngineContext& ctx, std::span<AmbientStar> stars, const AmbientStep& step) {
  // Copies, so that the stores into the stars cannot make the loop read them again.
  const Plotter plot(ctx.view, ctx.display);
  const PixelBatch batch(ctx.view.DrawDC);
  const AmbientStep st = step;
  const float aspect = ctx.view.AspectRatio;
  Random& rnd = ctx.rnd;
  for (AmbientStar& s : stars) {
    plot.PlotStar(s.screenX, s.screenY, 0);
    if (rnd.Next() < st.persist) {
      s.x += s.vx;
      s.y += s.vy;
      s.z += s.vz;
      if (s.z > kNearestDepth) {
        const ScreenPoint p = plot.View().Project(s.x, s.y, s.z);
        s.screenX = p.x;
        s.screenY = p.y;
        plot.PlotStar(s.screenX, s.screenY, AgeColour(s.age));
      }
    } else {
      Reborn(rnd, aspect, st, s);
    }
    s.age += st.ageStep;
  }
}

}  // namespace vortisma
