/*
 * Replaces the settings with those in the store, brings them into range, and only then derives the
 * view constants, which use the clamped focal length.
 */
#include "screen/DisplaySetup.h"

#include "common/General.h"
#include "engine/DrawTargetSetup.h"
#include "settings/DisplaySettingsTable.h"

namespace vortisma {

void LoadDisplaySettings(SettingsStore& store, DisplaySettings& display, ViewState& view) {
  display = ReadDisplaySettings(store);
  display.PixelSize = ClampInt(display.PixelSize, 1, 9);
  display.FocalLength = ClampSingle(display.FocalLength, 0.01f, 9999.0f);
  display.LockMessage = TrimSpaces(display.LockMessage);
  // Without a draw target both sizes become 0. They are set before DeriveViewConstants, which
  // receives the view.
  view.ScreenWidth = view.DrawTarget != nullptr ? view.DrawTarget->DrawWidth() : 0;
  view.ScreenHeight = view.DrawTarget != nullptr ? view.DrawTarget->DrawHeight() : 0;
  DeriveViewConstants(view, display.FocalLength);
}

}  // namespace vortisma
