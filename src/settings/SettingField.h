// One stored setting of a record, declared once: its value name, how the store reads it, the
// record member it fills, its default and its range. The tables of the settings records are
// lists of these; loading, saving, clamping, the dialog binding and templates all read them.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "common/General.h"
#include "common/Rounding.h"
#include "settings/NumberText.h"
#include "settings/SettingsStore.h"

namespace vortisma {

// How the store reads a value: RegReadInteger, RegReadLong, RegReadSingle or RegReadString.
enum class ReadKind : uint8_t { Integer, Long, Single, Text };

template <typename Record>
struct SettingField {
  using Member = std::variant<int16_t Record::*, int32_t Record::*, float Record::*,
                              std::string Record::*, bool Record::*>;

  std::string_view name;  // value name in the store, key in a template
  ReadKind read;          // how the store reads it (may differ from the member's type)
  Member member;
  float defaultNumber = 0;  // default of a numeric read
  bool clamped = false;     // whether the record's clamp brings it into [lo, hi]
  float lo = 0;
  float hi = 0;
  bool rounded = false;  // the clamp first rounds it to a whole number, ties to even
  // Default of a text read; for a numeric field, the text a text read shows when it differs
  // from the number's own text ("1.0" for 1).
  std::string_view defaultText = {};
  // A default text that depends on the record's index (the galaxy-type names).
  std::string (*indexedDefaultText)(int index) = nullptr;
  std::string_view section = {};  // its fixed section; empty when the caller names one
};

// The default as text (what a text read of a missing value gives).
template <typename Record>
std::string DefaultTextOf(const SettingField<Record>& field, int index = 0) {
  if (field.indexedDefaultText != nullptr) return field.indexedDefaultText(index);
  if (field.read == ReadKind::Text || !field.defaultText.empty()) {
    return std::string(field.defaultText);
  }
  if (field.read == ReadKind::Single) return FormatSingle(field.defaultNumber).value_or("0");
  return FormatInteger(static_cast<long long>(field.defaultNumber));
}

// The field's value as text in the member's own type: integers as integer text, singles with
// up to 7 significant digits, texts unchanged, booleans as "1" or "0".
template <typename Record>
std::string FieldText(const SettingField<Record>& field, const Record& record) {
  return std::visit(
      [&](auto member) -> std::string {
        const auto& v = record.*member;
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) {
          return v;
        } else if constexpr (std::is_same_v<T, bool>) {
          return v ? "1" : "0";
        } else if constexpr (std::is_same_v<T, float>) {
          return FormatSingle(v).value_or("0");
        } else {
          return FormatInteger(v);
        }
      },
      field.member);
}

// The field's value as a number (texts: their numeric value when numeric, else 0).
template <typename Record>
double FieldNumber(const SettingField<Record>& field, const Record& record) {
  return std::visit(
      [&](auto member) -> double {
        const auto& v = record.*member;
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) {
          return NumericToDouble(v).value_or(0.0);
        } else {
          return static_cast<double>(v);
        }
      },
      field.member);
}

// Stores a number into the field's member: integers rounded to the nearest, ties to even, 0
// when the number does not fit; singles to the nearest single; booleans true when not 0;
// texts get the number's text.
template <typename Record>
void SetFieldNumber(const SettingField<Record>& field, Record& record, double value) {
  std::visit(
      [&](auto member) {
        auto& v = record.*member;
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) {
          v = FormatDouble(value).value_or("0");
        } else if constexpr (std::is_same_v<T, bool>) {
          v = value != 0;
        } else if constexpr (std::is_same_v<T, float>) {
          v = static_cast<float>(value);
        } else if constexpr (std::is_same_v<T, int16_t>) {
          v = ToInt16(value).value_or(0);
        } else {
          v = ToInt32(value).value_or(0);
        }
      },
      field.member);
}

// Stores a text into the field's member, converted to the member's own type: texts
// unchanged, booleans true exactly for "1", numbers by the store's rules (a single to the
// nearest single, integers rounded ties to even, 0 when out of range). Text that is not
// numeric leaves a numeric member unchanged and gives false.
template <typename Record>
bool SetFieldText(const SettingField<Record>& field, Record& record, std::string_view text) {
  return std::visit(
      [&](auto member) -> bool {
        auto& v = record.*member;
        using T = std::decay_t<decltype(v)>;
        std::optional<T> converted;
        if constexpr (std::is_same_v<T, std::string>) {
          converted = std::string(text);
        } else if constexpr (std::is_same_v<T, bool>) {
          converted = text == "1";
        } else if constexpr (std::is_same_v<T, float>) {
          converted = NumericToSingle(text);
        } else if constexpr (std::is_same_v<T, int16_t>) {
          converted = NumericToInt16(text);
        } else {
          converted = NumericToInt32(text);
        }
        if (!converted) return false;
        v = std::move(*converted);
        return true;
      },
      field.member);
}

// Reads the field from the store the way its table says and puts it into the member.
// `index` numbers an indexed default text.
template <typename Record>
void ReadField(SettingsStore& store, std::string_view section, const SettingField<Record>& field,
               Record& record, int index = 0) {
  const std::string_view sec = field.section.empty() ? section : field.section;
  switch (field.read) {
    case ReadKind::Integer:
      SetFieldNumber(field, record,
                     store.RegReadInteger(kAppKey, sec, field.name,
                                          static_cast<int16_t>(field.defaultNumber)));
      break;
    case ReadKind::Long:
      SetFieldNumber(field, record,
                     store.RegReadLong(kAppKey, sec, field.name,
                                       static_cast<int32_t>(field.defaultNumber)));
      break;
    case ReadKind::Single:
      SetFieldNumber(field, record,
                     store.RegReadSingle(kAppKey, sec, field.name, field.defaultNumber));
      break;
    case ReadKind::Text:
      SetFieldText(field, record,
                   store.RegReadString(kAppKey, sec, field.name, DefaultTextOf(field, index)));
      break;
  }
}

// Writes the field to the store in the member's own type (singles as single-precision text,
// integers as integer text, texts as they are, which the store trims, booleans "1" or "0").
template <typename Record>
bool WriteField(SettingsStore& store, std::string_view section, const SettingField<Record>& field,
                const Record& record) {
  const std::string_view sec = field.section.empty() ? section : field.section;
  return std::visit(
      [&](auto member) -> bool {
        const auto& v = record.*member;
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) {
          return store.RegWriteValue(kAppKey, sec, field.name, std::string_view(v));
        } else if constexpr (std::is_same_v<T, bool>) {
          return store.RegWriteValue(kAppKey, sec, field.name, v ? "1" : "0");
        } else {
          return store.RegWriteValue(kAppKey, sec, field.name, v);
        }
      },
      field.member);
}

// Brings a clamped field into its range; a rounded one is first rounded to a whole number.
// However large or negative the value, it ends at the nearer bound (a NaN at lo).
template <typename Record>
void ClampField(const SettingField<Record>& field, Record& record) {
  if (!field.clamped) return;
  std::visit(
      [&](auto member) {
        auto& v = record.*member;
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, float>) {
          v = ClampSingle(field.rounded ? RoundHalfEven(v) : v, field.lo, field.hi);
        } else if constexpr (std::is_same_v<T, int16_t>) {
          v = ClampInt(v, static_cast<int16_t>(field.lo), static_cast<int16_t>(field.hi));
        } else if constexpr (std::is_same_v<T, int32_t>) {
          v = ClampLong(v, static_cast<int32_t>(field.lo), static_cast<int32_t>(field.hi));
        }
      },
      field.member);
}

// The field of a table with the given value name; null when the table has none.
template <typename Record>
const SettingField<Record>* FindSettingField(std::span<const SettingField<Record>> fields,
                                             std::string_view name) {
  for (const auto& field : fields) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

}  // namespace vortisma
