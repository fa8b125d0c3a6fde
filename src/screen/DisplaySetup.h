// Loads the display settings of a run and derives the view constants from the drawing area.
#pragma once
#include "engine/ViewState.h"
#include "settings/DisplaySettings.h"
#include "settings/SettingsStore.h"

namespace vortisma {

// Reads the display settings (pixel size clamped to 1..9, focal length to 0.01..9999, the
// message trimmed) and sets the view constants for view.DrawTarget's drawing area.
void LoadDisplaySettings(SettingsStore& store, DisplaySettings& display, ViewState& view);

}  // namespace vortisma
