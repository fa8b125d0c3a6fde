// The stored form of the display settings: one table of their six values in sections
// "General" and "Advanced", and the raw read the display-settings load starts from.
#pragma once
#include <span>

#include "settings/DisplaySettings.h"
#include "settings/SettingField.h"
#include "settings/SettingsStore.h"

namespace vortisma {

// The six values, each with its section, read kind and default.
std::span<const SettingField<DisplaySettings>> DisplaySettingsFields();

// The display settings as stored, with the defaults where missing. No bounds are applied
// (the caller does that); WindowResize is true exactly when the stored text is "1".
DisplaySettings ReadDisplaySettings(SettingsStore& store);

}  // namespace vortisma
