#include "screen/HackRun.h"

#include "screen/SaverRun.h"

namespace vortisma {

void RunHack(SaverContext& ctx, HostWindow& window, const HackOptions& options) {
  EngineContext engine{ctx.view, ctx.display, ctx.universe, ctx.galaxyTypes, ctx.rnd};
  UniverseRun run(engine, ctx.pacer, ctx.flags);
  ctx.flags.FirstRun = false;  // nobody can read a help line in a host's window
  for (;;) {
    ctx.flags.StopRequested = false;
    if (!window.FitToWindow()) break;
    StartDrawingOn(ctx, window);
    ApplyDisplayOverrides(options.overrides, ctx.display);
    InstallThemesOnFirstRun(ctx);
    if (options.seed) {
      ctx.rnd.Seed(*options.seed);
    } else {
      ctx.rnd.ReseedFromClock();
    }
    ctx.pacer.ResetMessage();
    RunUniverses(ctx, run, [&] {
      ApplyUniverseOverrides(options.overrides, ctx.universe, ctx.galaxyTypes);
    });
    // A stop with the window at a new size starts again at that size; any other ends
    // (a termination signal sets ExitRequested).
    if (ctx.flags.ExitRequested || window.Gone() || !window.Resized()) break;
  }
  ctx.view.DrawDC = nullptr;
  ctx.view.DrawHost = ctx.view.DrawTarget = nullptr;
}

}  // namespace vortisma
