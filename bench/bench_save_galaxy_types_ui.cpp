// Saving and loading the 16 galaxy types through the real settings file (QSettings in a
// private, temporary $XDG_CONFIG_HOME), and one single write for comparison: a save is one
// batch of 448 values synced once, a single write syncs on its own.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/qt/QtSettingsBackend.h"
#include "settings/GalaxyTypeTable.h"

namespace vortisma {
namespace {

// Qt fixes the settings location at its first use, so this runs before main.
class PrivateConfigHome {
 public:
  PrivateConfigHome() {
    path_ = (std::filesystem::temp_directory_path() / "vortisma-bench-XXXXXX").string();
    if (mkdtemp(path_.data()) != nullptr) setenv("XDG_CONFIG_HOME", path_.c_str(), 1);
  }
  ~PrivateConfigHome() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

 private:
  std::string path_;
};
const PrivateConfigHome configHome;

GalaxyTypes SampleTypes() {
  GalaxyTypes types{};
  for (int i = 0; i < kGalaxyTypeCount; ++i) {
    types[i].Name = "Galaxy type " + std::to_string(i);
    types[i].Percent = 10;
    types[i].Radius = 200.0f + static_cast<float>(i);
    types[i].CometCPersist = 0.9975f;
    types[i].AngleTInc = 0.07f;
  }
  return types;
}

void BM_SaveGalaxyTypes(benchmark::State& state) {
  QtSettingsBackend backend;
  SettingsStore store(backend);
  GalaxyTypes types = SampleTypes();
  for (auto _ : state) {
    SaveGalaxyTypes(store, types);
    types[0].Percent = static_cast<int16_t>(types[0].Percent == 10 ? 20 : 10);
  }
}
BENCHMARK(BM_SaveGalaxyTypes)->Unit(benchmark::kMillisecond);

// The first run: no settings file yet.
void BM_SaveGalaxyTypesIntoNewFile(benchmark::State& state) {
  GalaxyTypes types = SampleTypes();
  const std::string file = QtSettingsBackend::FileName(kAppKey);
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(file);
    state.ResumeTiming();
    QtSettingsBackend backend;
    SettingsStore store(backend);
    SaveGalaxyTypes(store, types);
  }
}
BENCHMARK(BM_SaveGalaxyTypesIntoNewFile)->Unit(benchmark::kMillisecond);

void BM_LoadGalaxyTypes(benchmark::State& state) {
  QtSettingsBackend backend;
  SettingsStore store(backend);
  GalaxyTypes types = SampleTypes();
  SaveGalaxyTypes(store, types);
  for (auto _ : state) {
    LoadGalaxyTypes(store, types);
    benchmark::DoNotOptimize(types);
  }
}
BENCHMARK(BM_LoadGalaxyTypes)->Unit(benchmark::kMillisecond);

void BM_WriteOneValue(benchmark::State& state) {
  QtSettingsBackend backend;
  SettingsStore store(backend);
  GalaxyTypes types = SampleTypes();
  SaveGalaxyTypes(store, types);  // a full file, as in use
  int16_t value = 0;
  for (auto _ : state) {
    store.RegWriteValue(kAppKey, "General", "PixelSize", value);
    value = static_cast<int16_t>(value ^ 1);
  }
}
BENCHMARK(BM_WriteOneValue)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vortisma
