// StepAmbientStars over 999 stars (the tour's settings with the camera at rest, so that the
// floors' stars, which are never reborn, do not drift out of view) beside two floors over the same stars in the same 1280 x 1024 frame buffer: the
// galaxy frame's floor (per star one sine, one cosine, one projection and two pixel writes)
// and the ambient stars' own, which has no trigonometry: per star one random number, the
// move, one projection and two pixel writes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "BenchWorld.h"
#include "engine/Projection.h"
#include "engine/RandomPoints.h"
#include "universe/AmbientStars.h"

namespace vortisma {
namespace {

constexpr int kStars = 999;

struct Field : BenchWorld {
  Field() : BenchWorld(7) {
    stars.resize(kStars);
    for (AmbientStar& s : stars) {
      const Point3 p = ShellPoint(rnd, view.AspectRatio, 60.0f, 0.0f);
      s.x = p.x;
      s.y = p.y;
      s.z = p.z + 25.0f;
      s.age = rnd.Next() * 150.0f;
    }
    // The tour's defaults: persistence 0.994, age step 0.3.
    step.zOffset = 25.0f;
    step.persist = 0.994f;
    step.ageStep = 0.3f;
    step.radius = 60.0f;
    step.speed = 0.5f;
    step.mode = AmbientTouring;
  }

  std::vector<AmbientStar> stars;
  AmbientStep step;
};

void BM_AmbientStars999(benchmark::State& state) {
  Field f;
  for (auto _ : state) StepAmbientStars(f.engine, f.stars, f.step);
  state.SetItemsProcessed(state.iterations() * kStars);
}

// The galaxy frame's floor over these stars: their x and z as orbit and angle.
void BM_Floor_TrigProjectTwoPixels999(benchmark::State& state) {
  Field f;
  const Projection view(f.view);
  std::vector<float> angle(kStars);
  for (int i = 0; i < kStars; ++i) angle[i] = f.stars[i].x;
  for (auto _ : state) {
    for (int i = 0; i < kStars; ++i) {
      AmbientStar& s = f.stars[i];
      const float a = angle[i] += 0.001f;
      const float m = 0.5f * std::sin(a);
      const float Z = s.z + m;
      f.frame.SetPixel(s.screenX, s.screenY, 0);
      if (Z > kNearestDepth) {
        const ScreenPoint p = view.Project(s.x + 0.5f * std::cos(a), s.y, Z);
        s.screenX = p.x;
        s.screenY = p.y;
        f.frame.SetPixel(p.x, p.y, ColorRamp[50]);
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kStars);
}

void BM_Floor_RandomMoveProjectTwoPixels999(benchmark::State& state) {
  Field f;
  const Projection view(f.view);
  for (auto _ : state) {
    for (AmbientStar& s : f.stars) {
      f.frame.SetPixel(s.screenX, s.screenY, 0);
      if (f.rnd.Next() < f.step.persist) {
        s.x += s.vx;
        s.y += s.vy;
        s.z += s.vz;
        if (s.z > kNearestDepth) {
          const ScreenPoint p = view.Project(s.x, s.y, s.z);
          s.screenX = p.x;
          s.screenY = p.y;
          f.frame.SetPixel(p.x, p.y, ColorRamp[50]);
        }
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kStars);
}

BENCHMARK(BM_AmbientStars999)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Floor_TrigProjectTwoPixels999)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Floor_RandomMoveProjectTwoPixels999)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vortisma
