// The settings store: one write and four typed reads of named text values, with the rules
// for formatting numbers, trimming, the 128-byte read limit, the numeric test, rounding and
// overflow. Nothing here reports an error: failures give the default or false.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/SettingsBackend.h"

namespace vortisma {

inline constexpr std::string_view kAppKey = "MRDL_Vortisma";

class SettingsStore {
 public:
  explicit SettingsStore(SettingsBackend& backend) : backend_(backend) {}

  // hive 0 is the program's store; the other roots are not offered (writes fail, reads
  // give the default).
  //
  // Writes store the value as text trimmed of spaces: numbers as plain decimal text ("."
  // separator, no trailing zeros, 7 significant digits for singles, 15 for doubles). True
  // when the value was stored; NaN and infinities are not stored.
  bool RegWriteValue(std::string_view appKey, std::string_view section, std::string_view name,
                     std::string_view value, int hive = 0);
  bool RegWriteValue(std::string_view appKey, std::string_view section, std::string_view name,
                     const char* value, int hive = 0) {
    return RegWriteValue(appKey, section, name, std::string_view(value), hive);
  }
  bool RegWriteValue(std::string_view appKey, std::string_view section, std::string_view name,
                     int16_t value, int hive = 0);
  bool RegWriteValue(std::string_view appKey, std::string_view section, std::string_view name,
                     int32_t value, int hive = 0);
  bool RegWriteValue(std::string_view appKey, std::string_view section, std::string_view name,
                     float value, int hive = 0);
  bool RegWriteValue(std::string_view appKey, std::string_view section, std::string_view name,
                     double value, int hive = 0);

  // Reads give the default when the value is missing or its text does not fit a 128-byte
  // buffer with its terminating zero (128 UTF-8 bytes or more). Typed reads also give the
  // default for text that is not numeric, round to integers ties to even, and give 0 for a
  // number outside their type. Reading never creates anything. Stored text that is too
  // long or not numeric is reported to the backend as rejected.
  std::string RegReadString(std::string_view appKey, std::string_view section,
                            std::string_view name, std::string_view def, int hive = 0);
  int16_t RegReadInteger(std::string_view appKey, std::string_view section,
                         std::string_view name, int16_t def, int hive = 0);
  int32_t RegReadLong(std::string_view appKey, std::string_view section, std::string_view name,
                      int32_t def, int hive = 0);
  float RegReadSingle(std::string_view appKey, std::string_view section, std::string_view name,
                      float def, int hive = 0);

  SettingsBackend& Backend() { return backend_; }
  // Tells the user about a problem with the settings (see SettingsBackend::Tell).
  void Tell(std::string_view message) { backend_.Tell(message); }

 private:
  std::optional<std::string> ReadStored(std::string_view appKey, std::string_view section,
                                        std::string_view name, int hive);
  template <typename T>
  T ReadNumber(std::string_view appKey, std::string_view section, std::string_view name, T def,
               int hive, std::optional<T> (*convert)(std::string_view));

  SettingsBackend& backend_;
};

}  // namespace vortisma
