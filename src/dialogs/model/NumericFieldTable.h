// The numeric fields of the Properties and Advanced settings dialogs, declared once: caption,
// length, character filter, arrow step and spinner, the clamp applied when the field is left,
// and the stored setting it edits. The dialogs build their fields from these entries.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "dialogs/model/NumericEntry.h"
#include "settings/DisplaySettings.h"
#include "settings/GalaxyType.h"
#include "settings/SettingField.h"
#include "settings/UniverseSettings.h"

namespace vortisma {

// Which typed characters a field takes.
enum class KeyFilter : uint8_t {
  Digits,   // digits and backspace
  Decimal,  // digits, backspace and one decimal point
};

// The settings record a field edits.
enum class FieldRecord : uint8_t { Display, GalaxyType, Universe };

struct NumericBounds {
  float low = 0;
  float high = 0;
};

struct NumericFieldEntry {
  std::string_view control;  // name of the field or of its control array ("txtGalaxy")
  int16_t index = -1;        // element of the control array; -1 for a single control
  std::string_view caption;  // the label beside it; empty for the right field of a shared row
  int16_t maxChars = 0;      // the most characters that can be typed
  KeyFilter filter = KeyFilter::Digits;
  // Step of the Up/Down keys and of the spinner; 0 when the field has neither.
  int16_t step = 0;
  std::string_view spinner;  // the spinner control ("spnGalaxy")
  int16_t spinnerIndex = -1;
  int16_t spinLow = 0;  // the spinner's bounds, which also bound the arrow keys
  int16_t spinHigh = 0;
  int16_t leaveKind = NumericUnclamped;  // the clamp when the field is left
  // Its range; nothing when it is the clamp range of the setting's own table.
  std::optional<NumericBounds> leaveBounds;
  FieldRecord record = FieldRecord::Display;
  std::string_view setting;  // the value name in the store ("Galaxy_Radius")
};

// Every numeric field of the dialogs.
std::span<const NumericFieldEntry> NumericFields();

// The entry of a field, by control name and index (-1 for a single control); null when there
// is none.
const NumericFieldEntry* FindNumericField(std::string_view control, int index = -1);

// The range a field is clamped to when left: its own, else its setting's clamp range.
NumericBounds LeavingBounds(const NumericFieldEntry& entry);

// The setting a field edits, in its record's table; null when the name is not there.
const SettingField<DisplaySettings>* DisplaySettingOf(const NumericFieldEntry& entry);
const SettingField<GalaxyType>* GalaxyTypeSettingOf(const NumericFieldEntry& entry);
const SettingField<UniverseSettings>* UniverseSettingOf(const NumericFieldEntry& entry);

}  // namespace vortisma
