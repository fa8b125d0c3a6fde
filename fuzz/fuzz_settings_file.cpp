// The settings file as the real store reads it (QSettings under a private config folder):
// any file gives settings within their ranges, a write afterwards is stored and reads back,
// and a file that could not be used is first kept as a copy beside it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <QCoreApplication>

#include "FuzzCheck.h"
#include "platform/qt/QtSettingsBackend.h"
#include "universe/UniverseLoop.h"
#include "settings/GalaxyTypeTable.h"
#include "settings/SettingsStore.h"
#include "settings/UniverseSettingsTable.h"

using namespace vortisma;
namespace fs = std::filesystem;

namespace {

fs::path ConfigHome() {
  static const fs::path home = [] {
    const char* tmp = std::getenv("TMPDIR");
    fs::path p = fs::path(tmp != nullptr ? tmp : "/tmp") /
                 ("vortisma-fuzz-settings-" + std::to_string(::getpid()));
    ::setenv("XDG_CONFIG_HOME", p.c_str(), 1);
    return p;
  }();
  return home;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  ConfigHome();
  static QCoreApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const fs::path folder = ConfigHome() / "Mirandel";
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  fs::create_directories(folder);
  const fs::path file = folder / "MRDL_Vortisma.conf";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }

  int told = 0;
  {
    QtSettingsBackend backend;
    backend.Show = [&told](const std::string&) { ++told; };
    SettingsStore store(backend);
    GalaxyTypes types{};
    LoadGalaxyTypes(store, types);
    UniverseSettings universe;
    LoadUniverseSettings(store, universe, types);
    (void)store.RegReadString(kAppKey, "General", "LockMessage", "");
    (void)store.RegReadLong(kAppKey, "Advanced", "Adv_TimeDelay", 25);

    SaveGalaxyTypes(store, types);
    FUZZ_CHECK(store.RegWriteValue(kAppKey, "General", "AnimationType", int16_t{0}));
  }
  QtSettingsBackend fresh;
  fresh.Show = [](const std::string&) {};
  SettingsStore store(fresh);
  FUZZ_CHECK(store.RegReadInteger(kAppKey, "General", "AnimationType", -1) == 0);
  // A message is only ever about a copy kept, and then the copy holds the input.
  int copies = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().find(".bak-") == std::string::npos) continue;
    ++copies;
    FUZZ_CHECK(fs::file_size(entry.path()) == size);
  }
  FUZZ_CHECK(copies == told);
  return 0;
}
