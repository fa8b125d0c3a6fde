/*
 * Replaces the caller's display settings with the stored ones, brought into range, and optionally
 * binds a view using them.
 */
#include "screen/DisplaySetup.h"

#include "common/General.h"
#include "engine/DrawTargetSetup.h"
#include "settings/DisplaySettingsTable.h"

namespace vortisma {

void LoadDisplaySettings(SettingsStore& store, DisplaySettings& display) {
  display = ReadDisplaySettings(store);
  // A stored 0 becomes 1, a stored 12 becomes 9.
  display.PixelSize = ClampInt(display.PixelSize, 1, 9);
  display.FocalLength = ClampSingle(display.FocalLength, 0.01f, 9999.0f);
  display.LockMessage = TrimSpaces(display.LockMessage);
}

void LoadDisplaySettings(SettingsStore& store, DisplaySettings& display, ViewState& view,
                         DrawingTarget& target) {
  // Must run before BindView, which takes the focal length already clamped to at least 0.01.
  LoadDisplaySettings(store, display);
  BindView(view, target, display.FocalLength);
}

}  // namespace vortisma
