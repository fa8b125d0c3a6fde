// The galaxy frame against its floor: one frame of AnimateGalaxyFrame over a single galaxy
// of 2400 stars (the preview's scene) and over 32 galaxies of 9999 stars in all (a tour
// frame inside a galaxy core, comets running), each beside a floor kernel over the very same
// stars that does only what no frame can avoid: per star one sine, one cosine, one
// projection and two pixel writes into the same frame buffer. The frame / floor ratio is
// what counts; both draw into the same frame buffer with the built-in galaxy themes, 1280 x
// 1024 for the preview's scene, 1280 x 1024, 1920 x 1080 and 3840 x 2160 for the 9999 stars
// (arguments w and h): the larger the frame, the fewer of its pixels stay in the caches.
// The _Cold cases start each frame with cold caches, the _Paced ones after 25 ms asleep, as
// the saver does at its default frame delay.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "BenchWorld.h"
#include "engine/EngineUnits.h"
#include "engine/GalaxyFrame.h"
#include "engine/Projection.h"
#include "platform/FrameView.h"
#include "engine/RandomPoints.h"
#include "engine/StarPlacement.h"

namespace vortisma {
namespace {

struct Scene : BenchWorld {
  Scene(int galaxies, int stars, int trail, int32_t width = 1280, int32_t height = 1024)
      : BenchWorld(42, width, height) {
    ToEngineUnits(types);
    universe.NewFreq = 300;
    universe.NewPctStEx = 0.4f;
    universe.GPCtrl = 1;
    universe.Symetry = 0;
    universe.Profile = 2;
    universe.HWRatio = 0.75f;

    scene = std::make_unique<GalaxyScene>();
    scene->Allocate(galaxies, stars, trail);
    for (int g = 0; g < galaxies; ++g) {
      GalaxyState& gs = scene->Galaxies[g];
      gs.TypeIndex = static_cast<int16_t>(g % kGalaxyTypeCount);
      const GalaxyType& t = types[gs.TypeIndex];
      // Galaxy 0 straight ahead at its viewing distance, the others scattered around.
      Point3 p{0, 0, t.Distance};
      if (g > 0) {
        p = UniversePoint(rnd, view.AspectRatio, universe, 40.0f);
        p.z += 20.0f;
      }
      gs.GX = p.x;
      gs.GY = p.y;
      gs.GZ = p.z;
      gs.Tilt = t.AngleTilt;
      gs.Hue = t.HueStart;
    }
    for (int i = 0; i < stars; ++i) {
      StarState& s = scene->Stars[i];
      s.GalaxyIndex = static_cast<int16_t>(i % galaxies);
      const GalaxyState& g = scene->Galaxies[s.GalaxyIndex];
      InitStar(engine, g.TypeIndex, g.Hue, s);
    }
    scene->Comets.SelectCometType(scene->Galaxies[0].TypeIndex, types);
  }

  // What the caller does before each frame: tilt and hue move on.
  void TurnGalaxies() {
    for (GalaxyState& g : scene->Galaxies) {
      const GalaxyType& t = types[g.TypeIndex];
      g.Tilt += t.AngleTInc;
      g.SinTilt = std::sin(g.Tilt);
      g.CosTilt = std::cos(g.Tilt);
      g.Hue += t.HWheelInc;
      if (g.Hue > 360) g.Hue -= 360;
    }
  }

  // Comets under way and stars in a flare or a nova: the frame's extra work.
  void Count(benchmark::State& state) const {
    int comets = 0, effects = 0;
    for (const CometSlot& c : scene->Comets.Slots) comets += c.Live > 0;
    for (const StarState& s : scene->Stars) effects += s.FlareLeft > 0 || s.NovaLeft > 0;
    state.counters["comets"] = comets;
    state.counters["flares_novas"] = effects;
  }

  void Frame(const FrameControl& control) {
    TurnGalaxies();
    AnimateGalaxyFrame(engine, *scene, control);
  }

  std::unique_ptr<GalaxyScene> scene;
};

// The same stars laid out for the floor: orbit, angle, step, height, colour, galaxy, last
// screen point.
struct FloorStars {
  explicit FloorStars(const Scene& s) {
    for (const StarState& star : s.scene->Stars) {
      orbit.push_back(star.Orbit);
      angle.push_back(star.Angle);
      step.push_back(star.AngularStep);
      height.push_back(star.Height);
      colour.push_back(star.Color);
      galaxy.push_back(star.GalaxyIndex);
    }
    oldX.assign(orbit.size(), 0);
    oldY.assign(orbit.size(), 0);
  }
  std::vector<float> orbit, angle, step, height;
  std::vector<uint32_t> colour;
  std::vector<int16_t> galaxy;
  std::vector<int32_t> oldX, oldY;
};

void FloorFrame(Scene& s, FloorStars& f) {
  s.TurnGalaxies();
  FrameBuffer& fb = s.frame;
  const Projection view(s.view);
  const GalaxyState* galaxies = s.scene->Galaxies.data();
  const std::size_t n = f.orbit.size();
  for (std::size_t i = 0; i < n; ++i) {
    const GalaxyState& g = galaxies[f.galaxy[i]];
    const float a = f.angle[i] += f.step[i];
    const float r = f.orbit[i], h = f.height[i];
    const float m = r * std::sin(a);
    const float Z = m * g.CosTilt + h * g.SinTilt + g.GZ;
    fb.SetPixel(f.oldX[i], f.oldY[i], 0);
    if (Z > kNearestDepth) {
      const ScreenPoint p =
          view.Project(r * std::cos(a) + g.GX, m * g.SinTilt - h * g.CosTilt + g.GY, Z);
      fb.SetPixel(p.x, p.y, f.colour[i]);
      f.oldX[i] = p.x;
      f.oldY[i] = p.y;
    }
  }
}

// The preview's frame: the galaxy's own new-star rate, its comets running.
constexpr FrameControl kPreview{0, 32000, 0.0f, true, true};
// A tour frame in the second core segment of galaxy 0: its own rate, its comets running.
constexpr FrameControl kInsideCore{0, 3, 0.5f, true, false};

constexpr int kWarmUp = 400;  // until flares, novas and comets are under way

void BM_GalaxyFrame_OneGalaxy2400(benchmark::State& state) {
  Scene s(1, 2400, 2);
  for (int i = 0; i < kWarmUp; ++i) s.Frame(kPreview);
  for (auto _ : state) s.Frame(kPreview);
  state.SetItemsProcessed(state.iterations() * 2400);
  s.Count(state);
}

void BM_Floor_OneGalaxy2400(benchmark::State& state) {
  Scene s(1, 2400, 2);
  FloorStars f(s);
  for (auto _ : state) FloorFrame(s, f);
  state.SetItemsProcessed(state.iterations() * 2400);
}

void BM_GalaxyFrame_32Galaxies9999(benchmark::State& state) {
  Scene s(32, 9999, 3, static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
  for (int i = 0; i < kWarmUp; ++i) s.Frame(kInsideCore);
  for (auto _ : state) s.Frame(kInsideCore);
  state.SetItemsProcessed(state.iterations() * 9999);
  s.Count(state);
}

// The same frames drawn through an output's area of the frame (the whole of it), as the
// animation window's universes draw: the cost of the area against the frame buffer itself.
void BM_GalaxyFrame_32Galaxies9999_OutputArea(benchmark::State& state) {
  Scene s(32, 9999, 3, static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
  FrameView area(s.frame);
  area.SetArea({0, 0, s.frame.Width(), s.frame.Height()});
  s.view.DrawDC = &area;
  for (int i = 0; i < kWarmUp; ++i) s.Frame(kInsideCore);
  for (auto _ : state) s.Frame(kInsideCore);
  state.SetItemsProcessed(state.iterations() * 9999);
  s.Count(state);
}

// The saver sleeps between frames while other programs run (the X server among them): the
// frame starts with little of its frame buffer and stars in the cache. Between the timed
// frames a buffer larger than any cache is written.
void EvictCaches() {
  static std::vector<uint64_t> sweep(64u << 20 >> 3);
  for (std::size_t i = 0; i < sweep.size(); i += 8) sweep[i] += i;
  benchmark::DoNotOptimize(sweep.data());
}

// The saver's pace: 25 ms asleep between frames, as at the default frame delay, while the
// machine runs other work.
void SleepAFrame() { std::this_thread::sleep_for(std::chrono::milliseconds(25)); }

// Frames of the 9999 stars (the engine's or the floor's) with `between` done, untimed,
// before each.
template <bool kFloor>
void FramesAfter(benchmark::State& state, void (*between)()) {
  Scene s(32, 9999, 3, static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
  FloorStars f(s);
  if (!kFloor) {
    for (int i = 0; i < kWarmUp; ++i) s.Frame(kInsideCore);
  }
  for (auto _ : state) {
    state.PauseTiming();
    between();
    state.ResumeTiming();
    if (kFloor) {
      FloorFrame(s, f);
    } else {
      s.Frame(kInsideCore);
    }
  }
  state.SetItemsProcessed(state.iterations() * 9999);
}

void BM_GalaxyFrame_32Galaxies9999_Cold(benchmark::State& state) {
  FramesAfter<false>(state, EvictCaches);
}
void BM_Floor_32Galaxies9999_Cold(benchmark::State& state) {
  FramesAfter<true>(state, EvictCaches);
}
void BM_GalaxyFrame_32Galaxies9999_Paced(benchmark::State& state) {
  FramesAfter<false>(state, SleepAFrame);
}
void BM_Floor_32Galaxies9999_Paced(benchmark::State& state) {
  FramesAfter<true>(state, SleepAFrame);
}

void BM_Floor_32Galaxies9999(benchmark::State& state) {
  Scene s(32, 9999, 3, static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
  FloorStars f(s);
  for (auto _ : state) FloorFrame(s, f);
  state.SetItemsProcessed(state.iterations() * 9999);
}

BENCHMARK(BM_GalaxyFrame_OneGalaxy2400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Floor_OneGalaxy2400)->Unit(benchmark::kMicrosecond);
// Each 9999-star frame beside its floor, at each size.
void FrameSizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"w", "h"})->Args({1280, 1024})->Args({1920, 1080})->Args({3840, 2160});
  b->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_GalaxyFrame_32Galaxies9999)->Apply(FrameSizes);
BENCHMARK(BM_Floor_32Galaxies9999)->Apply(FrameSizes);
BENCHMARK(BM_GalaxyFrame_32Galaxies9999_OutputArea)->Apply(FrameSizes);
BENCHMARK(BM_GalaxyFrame_32Galaxies9999_Cold)->Apply(FrameSizes);
BENCHMARK(BM_Floor_32Galaxies9999_Cold)->Apply(FrameSizes);
// 40 frames each: a second of sleep.
BENCHMARK(BM_GalaxyFrame_32Galaxies9999_Paced)->Apply(FrameSizes)->Iterations(40);
BENCHMARK(BM_Floor_32Galaxies9999_Paced)->Apply(FrameSizes)->Iterations(40);

}  // namespace
}  // namespace vortisma
