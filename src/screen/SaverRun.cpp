/*
 * Prepares settings before universes start: display values for the target and first-run galaxy
 * types.
 */
#include "screen/SaverRun.h"

#include "screen/DisplaySetup.h"
#include "settings/FirstRun.h"
#include "settings/GalaxyThemes.h"
#include "settings/GalaxyTypeTable.h"

namespace vortisma {

void StartDrawingOn(SaverContext& ctx, ViewState& view, DrawingTarget& target) {
  LoadDisplaySettings(ctx.store, ctx.display, view, target);
}

void InstallThemesOnFirstRun(SaverContext& ctx) {
  // Past the first run nothing is written, so stored galaxy types survive.
  if (!IsFirstRun(ctx.store)) return;
  ApplyGalaxyThemesToTypes(ctx.galaxyTypes);
  SaveGalaxyTypes(ctx.store, ctx.galaxyTypes);
}

}  // namespace vortisma
