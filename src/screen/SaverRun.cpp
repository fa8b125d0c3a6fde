#include "screen/SaverRun.h"

#include "screen/DisplaySetup.h"
#include "settings/FirstRun.h"
#include "settings/GalaxyThemes.h"
#include "settings/GalaxyTypeTable.h"

namespace vortisma {

void StartDrawingOn(SaverContext& ctx, DrawingTarget& target) {
  ctx.view.DrawDC = &target.DrawSurface();
  ctx.view.DrawHost = &target;
  ctx.view.DrawTarget = &target;
  LoadDisplaySettings(ctx.store, ctx.display, ctx.view);
}

void InstallThemesOnFirstRun(SaverContext& ctx) {
  if (!IsFirstRun(ctx.store)) return;
  ApplyGalaxyThemesToTypes(ctx.galaxyTypes);
  SaveGalaxyTypes(ctx.store, ctx.galaxyTypes);
}

}  // namespace vortisma
