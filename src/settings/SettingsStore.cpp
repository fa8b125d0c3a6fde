#include "settings/SettingsStore.h"

#include <optional>

#include "common/General.h"
#include "settings/NumberText.h"

namespace vortisma {
namespace {

// Stored text plus its terminating zero must fit a 128-byte buffer.
constexpr std::size_t kReadBufferBytes = 128;

}  // namespace

bool SettingsStore::RegWriteValue(std::string_view appKey, std::string_view section,
                                  std::string_view name, std::string_view value, int hive) {
  if (hive != 0) return false;
  return backend_.Write(appKey, section, name, TrimSpaces(value));
}

bool SettingsStore::RegWriteValue(std::string_view appKey, std::string_view section,
                                  std::string_view name, int16_t value, int hive) {
  return RegWriteValue(appKey, section, name, std::string_view(FormatInteger(value)), hive);
}

bool SettingsStore::RegWriteValue(std::string_view appKey, std::string_view section,
                                  std::string_view name, int32_t value, int hive) {
  return RegWriteValue(appKey, section, name, std::string_view(FormatInteger(value)), hive);
}

bool SettingsStore::RegWriteValue(std::string_view appKey, std::string_view section,
                                  std::string_view name, float value, int hive) {
  const auto text = FormatSingle(value);
  if (!text) return false;  // NaN and infinities have no decimal text
  return RegWriteValue(appKey, section, name, std::string_view(*text), hive);
}

bool SettingsStore::RegWriteValue(std::string_view appKey, std::string_view section,
                                  std::string_view name, double value, int hive) {
  const auto text = FormatDouble(value);
  if (!text) return false;
  return RegWriteValue(appKey, section, name, std::string_view(*text), hive);
}

// The stored text, when there is one that fits the read buffer.
std::optional<std::string> SettingsStore::ReadStored(std::string_view appKey,
                                                     std::string_view section,
                                                     std::string_view name, int hive) {
  if (hive != 0) return std::nullopt;
  std::optional<std::string> stored = backend_.Read(appKey, section, name);
  if (stored && stored->size() + 1 > kReadBufferBytes) {
    backend_.NoteRejected(appKey, section, name);
    return std::nullopt;
  }
  return stored;
}

template <typename T>
T SettingsStore::ReadNumber(std::string_view appKey, std::string_view section,
                            std::string_view name, T def, int hive,
                            std::optional<T> (*convert)(std::string_view)) {
  const auto stored = ReadStored(appKey, section, name, hive);
  if (!stored) return def;
  const std::optional<T> value = convert(*stored);
  // An empty text holds nothing a later write could lose.
  if (!value && !stored->empty()) backend_.NoteRejected(appKey, section, name);
  return value.value_or(def);
}

std::string SettingsStore::RegReadString(std::string_view appKey, std::string_view section,
                                         std::string_view name, std::string_view def,
                                         int hive) {
  std::optional<std::string> stored = ReadStored(appKey, section, name, hive);
  return stored ? std::move(*stored) : std::string(def);
}

// The typed reads: a missing value gives the default itself (its text would convert back to
// the same number); stored text that is not numeric gives the default; a number outside the
// type gives 0.
int16_t SettingsStore::RegReadInteger(std::string_view appKey, std::string_view section,
                                      std::string_view name, int16_t def, int hive) {
  return ReadNumber(appKey, section, name, def, hive, &NumericToInt16);
}

int32_t SettingsStore::RegReadLong(std::string_view appKey, std::string_view section,
                                   std::string_view name, int32_t def, int hive) {
  return ReadNumber(appKey, section, name, def, hive, &NumericToInt32);
}

float SettingsStore::RegReadSingle(std::string_view appKey, std::string_view section,
                                   std::string_view name, float def, int hive) {
  return ReadNumber(appKey, section, name, def, hive, &NumericToSingle);
}

}  // namespace vortisma
