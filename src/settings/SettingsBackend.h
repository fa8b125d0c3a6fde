// Where the settings live: named text values in sections under an application key.
// Sections may contain a backslash ("Universe\Galaxy3"), which nests them.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace vortisma {

class SettingsBackend {
 public:
  virtual ~SettingsBackend() = default;
  // The stored text, or nothing when the key or the value does not exist or cannot be read.
  // Never creates anything.
  virtual std::optional<std::string> Read(std::string_view appKey, std::string_view section,
                                          std::string_view name) = 0;
  // Stores the text, creating the key path as needed; false when it could not be stored.
  virtual bool Write(std::string_view appKey, std::string_view section, std::string_view name,
                     std::string_view text) = 0;
};

}  // namespace vortisma
