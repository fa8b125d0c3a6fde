// The stored form of the galaxy types: one table of the 28 values of a type, and the clamp,
// load and save of one type and of all 16 built on it.
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "settings/GalaxyType.h"
#include "settings/SettingField.h"
#include "settings/SettingsStore.h"

namespace vortisma {

// The 28 values of a galaxy type in the order they are read and written.
std::span<const SettingField<GalaxyType>> GalaxyTypeFields();

// "Universe\Galaxy" + index, the store section of a galaxy type.
std::string GalaxyTypeSection(int index);
// "< Galaxy Profile " + (index + 1) + " >", the name of a type that has none stored.
std::string DefaultGalaxyTypeName(int index);

// Brings every field into its range; rounded fields become whole numbers first.
void ClampGalaxyType(GalaxyType& type);
// Fills the type from the store section, value by value, with the defaults where missing;
// the default name uses index + 1. No clamping.
void LoadGalaxyType(SettingsStore& store, GalaxyType& type, int index, std::string_view section);
// Writes the 28 values of the type to the store section.
void SaveGalaxyType(SettingsStore& store, const GalaxyType& type, std::string_view section);

// Loads all 16 types from their sections and clamps them.
void LoadGalaxyTypes(SettingsStore& store, GalaxyTypes& types);
// Clamps all 16 types and saves them, as one batch of writes.
void SaveGalaxyTypes(SettingsStore& store, GalaxyTypes& types);

}  // namespace vortisma
