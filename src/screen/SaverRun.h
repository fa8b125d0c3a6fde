// What every universe animation does when it starts on a drawing target, whether it runs in
// a host's window or off screen: the display settings of the target, the built-in galaxy
// themes on a first run, then universes until a stop.
#pragma once
#include "screen/SaverContext.h"
#include "universe/UniverseRun.h"

namespace vortisma {

// Loads the display settings and binds the run's view to target, for its size.
void StartDrawingOn(SaverContext& ctx, ViewState& view, DrawingTarget& target);

// A first run (no "AnimationType" stored) makes the 16 built-in galaxy themes the galaxy
// types and stores them. A store that cannot be written changes nothing else.
void InstallThemesOnFirstRun(SaverContext& ctx);

// Universes one after the other until ctx.flags.StopRequested; beforeEach runs after the
// run's drawing is cleared, before each universe.
template <typename BeforeEach>
void RunUniverses(SaverContext& ctx, UniverseRun& run, BeforeEach beforeEach);

}  // namespace vortisma

#include "universe/UniverseLoop.h"

namespace vortisma {

template <typename BeforeEach>
void RunUniverses(SaverContext& ctx, UniverseRun& run, BeforeEach beforeEach) {
  while (!ctx.flags.StopRequested) {
    LoadUniverseSettings(ctx.store, ctx.universe, ctx.galaxyTypes);
    run.pacing.ClearDrawing();
    beforeEach();
    RunUniverse(run);
  }
}

}  // namespace vortisma
