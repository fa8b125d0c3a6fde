// The universe's per-frame cost: one tour frame at the default settings and at the heaviest
// (9999 stars, 999 galaxies, 999 ambient stars), and one expansion step at the defaults,
// all drawing into a 1280 x 1024 frame buffer with the built-in themes as galaxy types.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchWorld.h"
#include "engine/EngineUnits.h"
#include "settings/UniverseSettingsTable.h"
#include "universe/CameraTour.h"
#include "universe/Expansion.h"
#include "universe/UniverseLoop.h"

namespace vortisma {
namespace {

// A store with nothing in it: every read gives the default.
class EmptyBackend final : public SettingsBackend {
 public:
  std::optional<std::string> Read(std::string_view, std::string_view, std::string_view) override {
    return std::nullopt;
  }
  bool Write(std::string_view, std::string_view, std::string_view, std::string_view) override {
    return true;
  }
};

// Frames that never wait and never stop.
class FreePacing final : public FramePacing {
 public:
  void StampFrame() override {}
  bool FrameWait() override { return false; }
  bool EffectCycleDone() override { return false; }
  void ClearDrawing() override {}  // the bench's surface keeps what was drawn
};

struct Universe : BenchWorld {
  explicit Universe(bool heaviest) : BenchWorld(42) {
    EmptyBackend backend;
    SettingsStore store(backend);
    universe = ReadUniverseSettings(store);
    if (heaviest) {
      universe.Stars = 9999;
      universe.Galaxy = 999;
      universe.AmStar = 999;
    }
    run = std::make_unique<UniverseRun>(engine, pacing, flags);
    PrepareUniverseRun(*run);
  }

  // Expands, then puts the camera on its way to the first galaxy's core.
  void ReadyForTour() {
    ExpandUniverse(*run);
    for (GalaxyState& g : run->scene.Galaxies) {
      g.WorldX = g.GX;
      g.WorldY = g.GY;
      g.WorldZ = g.GZ;
      g.Hue = types[static_cast<std::size_t>(g.TypeIndex)].HueStart;
    }
    const GalaxyState& g0 = run->scene.Galaxies[0];
    const float D = types[static_cast<std::size_t>(g0.TypeIndex)].Distance;
    for (int i = 0; i < 3; ++i) PushControlPoint(*run, Point3{g0.WorldX, g0.WorldY, g0.WorldZ - D});
    PushControlPoint(*run, Point3{g0.WorldX, g0.WorldY, g0.WorldZ});
    run->scene.Comets.CometTypeIndex = g0.TypeIndex;
    ResetComets(*run, 0);
  }

  RunFlags flags;
  FreePacing pacing;
  std::unique_ptr<UniverseRun> run;
};

void TourFrameLoop(benchmark::State& state, bool heaviest) {
  Universe u(heaviest);
  u.ReadyForTour();
  const float dt = 1.0f / u.universe.GSteps;
  float t = 0;
  for (auto _ : state) {
    // Inside the first core segment: the visited galaxy's rate and its comets.
    TourFrame(*u.run, 0, 2, t, true);
    t += dt;
    if (t > 1) t = 0;
  }
  state.counters["stars"] = u.universe.Stars;
}

void BM_TourFrameDefaults(benchmark::State& state) { TourFrameLoop(state, false); }
void BM_TourFrameHeaviest(benchmark::State& state) { TourFrameLoop(state, true); }

void BM_ExpansionStepDefaults(benchmark::State& state) {
  Universe u(false);
  for (auto _ : state) ExpandUniverse(*u.run);
  // Time per expansion step (each iteration is a whole expansion).
  state.counters["per_step"] =
      benchmark::Counter(u.universe.ESteps, benchmark::Counter::kIsIterationInvariantRate |
                                                 benchmark::Counter::kInvert);
}

BENCHMARK(BM_TourFrameDefaults)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TourFrameHeaviest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExpansionStepDefaults)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vortisma
