// What every universe animation does when it starts on a drawing target, whether it runs in
// its own window, in a host's window or off screen: the display settings of the target, the
// built-in galaxy themes on a first run, then universes until a stop.
#pragma once
#include "screen/SaverContext.h"
#include "universe/UniverseRun.h"

namespace vortisma {

// Makes target the one the engine draws into and labels, then loads the display settings
// for its size.
void StartDrawingOn(SaverContext& ctx, DrawingTarget& target);

// A first run (no "AnimationType" stored) makes the 16 built-in galaxy themes the galaxy
// types and stores them. A store that cannot be written changes nothing else.
void InstallThemesOnFirstRun(SaverContext& ctx);

// Universes one after the other until ctx.flags.StopRequested; beforeEach runs after the
// drawing is cleared, before each universe.
template <typename BeforeEach>
void RunUniverses(SaverContext& ctx, UniverseRun& run, BeforeEach beforeEach);

}  // namespace vortisma

#include "universe/UniverseLoop.h"

namespace vortisma {

template <typename BeforeEach>
void RunUniverses(SaverContext& ctx, UniverseRun& run, BeforeEach beforeEach) {
  while (!ctx.flags.StopRequested) {
    ctx.pacer.EffectFrameCount = 0;
    LoadUniverseSettings(ctx.store, ctx.universe, ctx.galaxyTypes);
    if (ctx.view.DrawTarget != nullptr) ctx.view.DrawTarget->ClearDrawing();
    beforeEach();
    RunUniverse(run);
  }
}

}  // namespace vortisma
