/*
 * Maps each display setting to its stored name, section, read kind and default in one constant
 * table, and fills a fresh DisplaySettings by passing its rows one after another to ReadField.
 */
#include "settings/DisplaySettingsTable.h"

#include <array>

namespace vortisma {
namespace {

using D = DisplaySettings;
using F = SettingField<D>;

const std::array<F, 6> kFields{{
    {.name = "PixelSize", .read = ReadKind::Integer, .member = &D::PixelSize,
     .defaultNumber = 1, .section = "General"},
    {.name = "FocalLength", .read = ReadKind::Single, .member = &D::FocalLength,
     .defaultNumber = 1, .defaultText = "1.0", .section = "General"},
    {.name = "LockMessage", .read = ReadKind::Text, .member = &D::LockMessage,
     .section = "General"},
    {.name = "Adv_TimeDelay", .read = ReadKind::Long, .member = &D::TimeDelay,
     .defaultNumber = 25, .section = "Advanced"},
    {.name = "Adv_EffectCycle", .read = ReadKind::Long, .member = &D::EffectCycle,
     .defaultNumber = 0, .section = "Advanced"},
    {.name = "Adv_WindowResize", .read = ReadKind::Text, .member = &D::WindowResize,
     .defaultText = "0", .section = "Advanced"},
}};

}  // namespace

// The span points into the static table above, so nothing is copied and callers may keep it.
std::span<const SettingField<DisplaySettings>> DisplaySettingsFields() { return kFields; }

DisplaySettings ReadDisplaySettings(SettingsStore& store) {
  DisplaySettings settings;
  // The section argument stays empty because each row names its own section, General or Advanced.
  for (const auto& field : kFields) ReadField(store, {}, field, settings);
  return settings;
}

}  // namespace vortisma
