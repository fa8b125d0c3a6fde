// What every benchmark draws with: the lookup tables, a frame buffer (1280 x 1024 unless
// told otherwise) as the drawing surface with its view constants, the settings records with the built-in themes as
// galaxy types (in setting units), and a seeded generator.
#pragma once
#include <cstdint>

#include "engine/DrawTargetSetup.h"
#include "engine/EngineContext.h"
#include "engine/LookupTables.h"
#include "platform/FrameBuffer.h"
#include "settings/GalaxyThemes.h"
#include "settings/GalaxyTypeTable.h"

namespace vortisma {

struct BenchWorld {
  explicit BenchWorld(uint64_t seed, int32_t width = 1280, int32_t height = 1024)
      : frame(width, height), rnd(seed) {
    BuildTrigTables();
    BuildHueTable();
    BuildColorRamp();
    view.ScreenWidth = frame.Width();
    view.ScreenHeight = frame.Height();
    SetDrawTarget(view, display, rnd, frame, false);
    rnd.Seed(seed);  // setting the surface reseeds from the clock
    ApplyGalaxyThemesToTypes(types);
    for (auto& t : types) ClampGalaxyType(t);
  }

  FrameBuffer frame;
  ViewState view;
  DisplaySettings display;
  UniverseSettings universe;
  GalaxyTypes types{};
  Random rnd;
  EngineContext engine{view, display, universe, types, rnd};
};

}  // namespace vortisma
