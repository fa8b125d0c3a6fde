// Everything an engine call needs, owned in one place for a test: the lookup tables, a view
// over a small surface, the settings records, the galaxy types and a seeded generator.
#pragma once
#include <cstdint>

#include "engine/EngineContext.h"
#include "engine/LookupTables.h"
#include "platform/Surface.h"

namespace vortisma::testing {

inline void BuildTablesOnce() {
  static const bool built = [] {
    BuildTrigTables();
    BuildHueTable();
    BuildColorRamp();
    return true;
  }();
  (void)built;
}

// A galaxy type with the stored defaults, in setting units.
inline GalaxyType DefaultGalaxyType() {
  GalaxyType t;
  t.Percent = 10;
  t.Radius = 250;
  t.Rotation = 400;
  t.Distance = 225;
  t.NewFreq = 300;
  t.NewFrames = 10;
  t.NewExtMult = 250;
  t.NovaFreq = 150;
  t.NovaFrames = 40;
  t.NovaExtMult = 750;
  t.CometFreq = 300;
  t.CometStars = 50;
  t.CometOrbit = 100;
  t.CometSpeed = 150;
  t.CometSWind = 300;
  t.CometSPersist = 0.94f;
  t.CometCPersist = 0.998f;
  t.RadiusExp = 1.5f;
  t.HeightExp = 2.5f;
  t.GHW_Ratio = 0.75f;
  t.AngleTilt = 20;
  t.AngleTInc = 0.1f;
  t.ColorMult = 2000;
  t.HWheelInc = 0;
  t.ColorComp = 3;
  t.HueStart = 240;
  t.Profile = 0;
  return t;
}

struct EngineWorld {
  // The view constants of a w x h surface with focal length 1, as the display set-up
  // derives them.
  EngineWorld(Surface& surface, uint64_t seed = 1) : rnd(seed) {
    BuildTablesOnce();
    view.DrawDC = &surface;
    view.ScreenWidth = surface.Width();
    view.ScreenHeight = surface.Height();
    view.CenterX = surface.Width() / 2;
    view.CenterY = surface.Height() / 2;
    view.ProjScaleX = static_cast<float>(view.CenterX);
    view.ProjScaleY = static_cast<float>(view.CenterY);
    view.AspectRatio = static_cast<float>(view.ScreenHeight) / static_cast<float>(view.ScreenWidth);
    for (auto& t : types) t = DefaultGalaxyType();
  }

  ViewState view;
  DisplaySettings display;
  UniverseSettings universe;
  GalaxyTypes types;
  Random rnd;
  EngineContext ctx{view, display, universe, types, rnd};
};

}  // namespace vortisma::testing
