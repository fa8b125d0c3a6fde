#include "screen/HackRun.h"

#include "screen/FramePacer.h"
#include "screen/SaverRun.h"

namespace vortisma {

void RunHack(SaverContext& ctx, HostWindow& window, const HackOptions& options) {
  // The run's own view of the host's window and its pacing bound to it; the window shows
  // the lock message.
  ViewState view;
  FramePacer pacer(ctx.clock, ctx.pump, ctx.flags, ctx.display, ctx.EffectFrameCount, &window);
  pacer.RefreshLabels(ctx.labels, &window);
  EngineContext engine{view, ctx.display, ctx.universe, ctx.galaxyTypes, ctx.rnd};
  UniverseRun run(engine, pacer, ctx.flags);
  ctx.flags.FirstRun = false;  // nobody can read a help line in a host's window
  for (;;) {
    ctx.flags.StopRequested = false;
    if (!window.FitToWindow()) break;
    StartDrawingOn(ctx, view, window);
    ApplyDisplayOverrides(options.overrides, ctx.display);
    InstallThemesOnFirstRun(ctx);
    if (options.seed) {
      ctx.rnd.Seed(*options.seed);
    } else {
      ctx.rnd.ReseedFromClock();
    }
    ctx.labels.ResetMessage(window);
    RunUniverses(ctx, run, [&] {
      pacer.RestartEffectCycle();
      ApplyUniverseOverrides(options.overrides, ctx.universe, ctx.galaxyTypes);
    });
    // A stop with the window at a new size starts again at that size; any other ends
    // (a termination signal sets ExitRequested).
    if (ctx.flags.ExitRequested || window.Gone() || !window.Resized()) break;
  }
}

}  // namespace vortisma
