// The stored form of the universe settings: one table of their 19 values in section
// "Universe", and the read the universe loop loads them with.
#pragma once
#include <span>
#include <string_view>

#include "settings/SettingField.h"
#include "settings/SettingsStore.h"
#include "settings/UniverseSettings.h"

namespace vortisma {

inline constexpr std::string_view kUniverseSection = "Universe";

// The 19 values in their stored order, each with its read kind and default.
std::span<const SettingField<UniverseSettings>> UniverseSettingsFields();

// The universe settings as stored, with the defaults where missing; nothing is clamped.
UniverseSettings ReadUniverseSettings(SettingsStore& store);

}  // namespace vortisma
