#include "dialogs/model/LoadedFieldText.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>

#include "common/General.h"
#include "settings/NumberText.h"

namespace vortisma {
namespace {

// How the field's setting is read, and its default text.
struct SettingOfField {
  ReadKind read = ReadKind::Single;
  std::string defaultText = "0";
};

template <typename Record>
std::optional<SettingOfField> Describe(const SettingField<Record>* field) {
  if (field == nullptr) return std::nullopt;
  return SettingOfField{field->read, DefaultTextOf(*field)};
}

SettingOfField SettingOf(const NumericFieldEntry& entry) {
  std::optional<SettingOfField> setting;
  switch (entry.record) {
    case FieldRecord::Display: setting = Describe(DisplaySettingOf(entry)); break;
    case FieldRecord::GalaxyType: setting = Describe(GalaxyTypeSettingOf(entry)); break;
    case FieldRecord::Universe: setting = Describe(UniverseSettingOf(entry)); break;
  }
  return setting.value_or(SettingOfField{});
}

// The number a numeric text stands for when the store reads it as `read`: nothing when the
// text's number does not fit the read's type (the read then gives 0).
std::optional<double> ReadAs(ReadKind read, std::string_view text) {
  const double number = NumericToDouble(text).value_or(0);
  const double whole = std::nearbyint(number);
  switch (read) {
    case ReadKind::Integer:
      if (whole < INT16_MIN || whole > INT16_MAX) return std::nullopt;
      return NumericToInt16(text).value_or(0);
    case ReadKind::Long:
      if (whole < INT32_MIN || whole > INT32_MAX) return std::nullopt;
      return NumericToInt32(text).value_or(0);
    case ReadKind::Single:
      if (!(std::fabs(number) <= FLT_MAX)) return std::nullopt;
      return NumericToSingle(text).value_or(0);
    case ReadKind::Text:
      break;
  }
  return number;
}

}  // namespace

std::string LoadedFieldText(const NumericFieldEntry& entry, std::string_view loaded) {
  const SettingOfField setting = SettingOf(entry);
  if (!IsNumericText(loaded)) return setting.defaultText;
  const bool integer = entry.leaveKind == NumericInteger || entry.leaveKind == NumericLong;
  if (!integer && entry.leaveKind != NumericSingle) return std::string(loaded);
  const NumericBounds bounds = LeavingBounds(entry);
  // A number too large for the read is read as 0, and shown as what 0 becomes.
  const std::optional<double> read = ReadAs(setting.read, loaded);
  const double value = read.value_or(0);
  if (integer) {
    const double low = std::nearbyint(bounds.low), high = std::nearbyint(bounds.high);
    const double whole = std::nearbyint(value);
    if (read && whole >= low && whole <= high) return std::string(loaded);
    return IntegerText(static_cast<long long>(whole < low ? low : whole > high ? high : whole));
  }
  const auto single = static_cast<float>(value);
  if (read && single >= bounds.low && single <= bounds.high) return std::string(loaded);
  return SingleText(ClampSingle(single, bounds.low, bounds.high));
}

std::string ReadFieldText(SettingsStore& store, const NumericFieldEntry& entry) {
  const SettingField<DisplaySettings>* setting = DisplaySettingOf(entry);
  if (setting == nullptr) return "0";
  const std::string stored =
      store.RegReadString(kAppKey, setting->section, setting->name, DefaultTextOf(*setting));
  // An empty text holds nothing a save could lose.
  if (!stored.empty() && !IsNumericText(stored)) {
    store.Backend().NoteRejected(kAppKey, setting->section, setting->name);
  }
  return LoadedFieldText(entry, stored);
}

}  // namespace vortisma
