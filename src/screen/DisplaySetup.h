// Loads the display settings of a run and binds the run's view to its drawing target.
#pragma once
#include "engine/ViewState.h"
#include "platform/DrawingTarget.h"
#include "settings/DisplaySettings.h"
#include "settings/SettingsStore.h"

namespace vortisma {

// Reads the display settings: pixel size clamped to 1..9, focal length to 0.01..9999, the
// message trimmed.
void LoadDisplaySettings(SettingsStore& store, DisplaySettings& display);

// Reads them likewise and binds view to target's surface with the view constants for its
// drawing area.
void LoadDisplaySettings(SettingsStore& store, DisplaySettings& display, ViewState& view,
                         DrawingTarget& target);

}  // namespace vortisma
