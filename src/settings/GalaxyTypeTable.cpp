/*
 * Loads, clamps and saves galaxy types by walking one table of their fields, so a row added there
 * takes part in all three. Loading all types fills each from its own store section and clamps it
 * afterwards; saving all types clamps first and then writes. The load and save of a single type do
 * not clamp, so code that calls them directly has to call ClampGalaxyType itself.
 */
#include "settings/GalaxyTypeTable.h"

#include <array>

namespace vortisma {
namespace {

using G = GalaxyType;
using F = SettingField<GalaxyType>;
constexpr ReadKind kInt = ReadKind::Integer;
constexpr ReadKind kSingle = ReadKind::Single;

// Value name, read kind, member, default, clamped, lo, hi, rounded before the clamp.
// The singles from Radius to CometSWind are read as 16-bit integers, so a fraction stored for
// them is rounded away on loading; the other singles are read as singles.
const std::array<F, 28> kFields{{
    {"_UniGalPct", kInt, &G::Percent, 0, true, 0, 100, false},
    {"_UniGalName", ReadKind::Text, &G::Name, 0, false, 0, 0, false, {}, &DefaultGalaxyTypeName},
    {"Galaxy_Radius", kInt, &G::Radius, 250, true, 1, 9999, true},
    {"Galaxy_Rotation", kInt, &G::Rotation, 400, true, 0, 9999, true},
    {"Galaxy_Distance", kInt, &G::Distance, 225, true, 0, 9999, true},
    {"Galaxy_ColorMult", kInt, &G::ColorMult, 2000, true, 1, 9999, true},
    {"Galaxy_NewFreq", kInt, &G::NewFreq, 300, true, 0, 9999, false},
    {"Galaxy_NewFrames", kInt, &G::NewFrames, 10, true, 1, 999, false},
    {"Galaxy_NewExtMult", kInt, &G::NewExtMult, 250, true, 1, 9999, true},
    {"Galaxy_NovaFreq", kInt, &G::NovaFreq, 150, true, 0, 9999, true},
    {"Galaxy_NovaFrames", kInt, &G::NovaFrames, 40, true, 1, 999, false},
    {"Galaxy_NovaExtMult", kInt, &G::NovaExtMult, 750, true, 1, 9999, true},
    {"Galaxy_CometFreq", kInt, &G::CometFreq, 300, true, 0, 9999, true},
    {"Galaxy_CometStars", kInt, &G::CometStars, 50, true, 1, 999, false},
    {"Galaxy_CometOrbit", kInt, &G::CometOrbit, 100, true, 0, 9999, false},
    {"Galaxy_CometSpeed", kInt, &G::CometSpeed, 150, true, 1, 9999, false},
    {"Galaxy_CometSWind", kInt, &G::CometSWind, 300, true, 0, 9999, false},
    {"Galaxy_CometSPersist", kSingle, &G::CometSPersist, 0.94f, true, 0.25f, 0.99f, false},
    {"Galaxy_CometCPersist", kSingle, &G::CometCPersist, 0.998f, true, 0.25f, 0.9999f, false},
    {"Galaxy_RadiusExp", kSingle, &G::RadiusExp, 1.5f, true, 0, 99.9f, false},
    {"Galaxy_HeightExp", kSingle, &G::HeightExp, 2.5f, true, 0, 99.9f, false},
    {"Galaxy_GHW_Ratio", kSingle, &G::GHW_Ratio, 0.75f, true, 0, 99.9f, false},
    {"Galaxy_AngleTilt", kSingle, &G::AngleTilt, 20, true, 0, 360, false},
    {"Galaxy_AngleTInc", kSingle, &G::AngleTInc, 0.1f, true, 0, 360, false},
    {"Galaxy_HWheelInc", kSingle, &G::HWheelInc, 0, true, 0, 360, false},
    {"Galaxy_ColorComp", kInt, &G::ColorComp, 3, true, 0, 4, false},
    {"Galaxy_HueStart", kInt, &G::HueStart, 240, true, 0, 359, false},
    {"Galaxy_Profile", kInt, &G::Profile, 0, true, 0, 6, false},
}};

}  // namespace

std::span<const SettingField<GalaxyType>> GalaxyTypeFields() { return kFields; }

// Sections count from 0 while default names count from 1: index 0 is stored under
// "Universe\Galaxy0" but is called "< Galaxy Profile 1 >".
std::string GalaxyTypeSection(int index) { return "Universe\\Galaxy" + std::to_string(index); }

// The name row of the table holds a pointer to this function, so its signature has to fit
// SettingField.
std::string DefaultGalaxyTypeName(int index) {
  return "< Galaxy Profile " + std::to_string(index + 1) + " >";
}

// Values outside a range move to the nearest bound and do not wrap: a HueStart of 360 becomes 359,
// not 0. The name row is marked as not clamped.
void ClampGalaxyType(GalaxyType& type) {
  for (const auto& field : kFields) ClampField(field, type);
}

// The section alone decides where the values come from; the index serves only the default name, so
// the two have to be kept in step by the caller.
void LoadGalaxyType(SettingsStore& store, GalaxyType& type, int index, std::string_view section) {
  for (const auto& field : kFields) ReadField(store, section, field, type, index);
}

void SaveGalaxyType(SettingsStore& store, const GalaxyType& type, std::string_view section) {
  for (const auto& field : kFields) WriteField(store, section, field, type);
}

void LoadGalaxyTypes(SettingsStore& store, GalaxyTypes& types) {
  for (int index = 0; index < kGalaxyTypeCount; ++index) {
    LoadGalaxyType(store, types[index], index, GalaxyTypeSection(index));
    // Stored values can lie outside the ranges, so the clamp has to follow the load: a stored
    // Galaxy_Profile of 9 ends as 6.
    ClampGalaxyType(types[index]);
  }
}

// The types are taken by non-const reference because the clamp changes the caller's copy too,
// which afterwards matches what was written.
void SaveGalaxyTypes(SettingsStore& store, GalaxyTypes& types) {
  // Opened before the first write so that all 448 values, 28 for each of 16 types, belong to one
  // batch.
  SettingsBatch batch(store.Backend());
  for (int index = 0; index < kGalaxyTypeCount; ++index) {
    ClampGalaxyType(types[index]);
    SaveGalaxyType(store, types[index], GalaxyTypeSection(index));
  }
  // Ends the batch only after the last type has been written.
  batch.End();
}

}  // namespace vortisma
