// An in-memory settings backend for tests: sections and names compared without regard to
// case, as the real store does; can be switched to refuse writes; keeps what it was told.
#pragma once
#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SettingsBackend.h"

namespace vortisma::testing {

class MemorySettingsBackend final : public SettingsBackend {
 public:
  std::optional<std::string> Read(std::string_view appKey, std::string_view section,
                                  std::string_view name) override {
    ++reads;
    const auto it = values.find(Key(appKey, section, name));
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  bool Write(std::string_view appKey, std::string_view section, std::string_view name,
             std::string_view text) override {
    ++writes;
    if (readOnly) return false;
    values[Key(appKey, section, name)] = std::string(text);
    return true;
  }

  void NoteRejected(std::string_view appKey, std::string_view section,
                    std::string_view name) override {
    rejected.push_back(Key(appKey, section, name));
  }
  void Tell(std::string_view message) override { told.emplace_back(message); }

  // Direct access for arranging and inspecting a test's store.
  void Set(std::string_view section, std::string_view name, std::string_view text,
           std::string_view appKey = "MRDL_Vortisma") {
    values[Key(appKey, section, name)] = std::string(text);
  }
  std::optional<std::string> Get(std::string_view section, std::string_view name,
                                 std::string_view appKey = "MRDL_Vortisma") const {
    const auto it = values.find(Key(appKey, section, name));
    if (it == values.end()) return std::nullopt;
    return it->second;
  }

  static std::string Key(std::string_view appKey, std::string_view section,
                         std::string_view name) {
    std::string k = std::string(appKey) + "\\" + std::string(section) + "|" + std::string(name);
    std::transform(k.begin(), k.end(), k.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return k;
  }

  std::map<std::string, std::string> values;
  std::vector<std::string> rejected;  // keys, as Key() gives them
  std::vector<std::string> told;
  bool readOnly = false;
  int reads = 0;
  int writes = 0;
};

}  // namespace vortisma::testing
