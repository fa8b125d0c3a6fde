// The two INI operations the settings use: read one value and write one value of a
// profile file (a template). Many values into one file at once: use IniFile directly.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/IniFile.h"

namespace vortisma {

// Longest text IniReadString returns (its buffer holds 255 characters with the zero).
inline constexpr std::size_t kIniLongestValue = 254;

// The trimmed value of section/key, cut to 254 bytes (never inside a UTF-8 character); the
// default, cut the same way, when the file, the section or the key is missing or the file
// cannot be read.
std::string IniReadString(const std::string& fileName, std::string_view section,
                          std::string_view key, std::string_view def);

// A profile file read many times over: loaded once, then read exactly like IniReadString.
class IniReader {
 public:
  explicit IniReader(const std::string& fileName) : outcome_(file_.Load(fileName)) {}
  std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const;
  // Whether the file holds the key (with any value).
  bool Holds(std::string_view section, std::string_view key) const;
  // How loading the file went (a missing file loads as an empty one).
  const FileOutcome& Outcome() const { return outcome_; }

 private:
  IniFile file_;
  FileOutcome outcome_;
};

// Writes the value as text, untrimmed: replaces the key in place, or appends it to its
// section, or appends the section; creates the file when missing. The file is rewritten
// once, atomically. Non-zero on success; 0 when the file could not be read or written
// (it is then left unchanged).
int IniWriteString(const std::string& fileName, std::string_view section, std::string_view key,
                   std::string_view value);
inline int IniWriteString(const std::string& fileName, std::string_view section,
                          std::string_view key, const char* value) {
  return IniWriteString(fileName, section, key, std::string_view(value));
}
// Numbers as the settings store writes them: integers as integer text, singles with up to 7
// significant digits, doubles with up to 15. NaN and infinities are not written (0).
int IniWriteString(const std::string& fileName, std::string_view section, std::string_view key,
                   int16_t value);
int IniWriteString(const std::string& fileName, std::string_view section, std::string_view key,
                   int32_t value);
int IniWriteString(const std::string& fileName, std::string_view section, std::string_view key,
                   float value);
int IniWriteString(const std::string& fileName, std::string_view section, std::string_view key,
                   double value);

}  // namespace vortisma
