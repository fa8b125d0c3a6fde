/*
 * Reads and writes single values of profile files on top of IniFile. IniReader holds one loaded
 * file and answers lookups from it; IniReadString builds a temporary reader, so each call loads
 * the file again. A write loads the file, changes one key and saves the whole file. The number
 * overloads turn their value into text first and then end in the string overload.
 */
#include "settings/IniAccess.h"

#include "platform/IniFile.h"
#include "settings/NumberText.h"

namespace vortisma {
namespace {

// The first `limit` bytes, less a UTF-8 character the cut would split.
std::string CutText(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::string(text);
  // text[end] is the first byte dropped. With a two-byte character at 253 and 254, end moves from
  // 254 to 253 and the result has 253 bytes.
  std::size_t end = limit;
  // Step back over continuation bytes (10xxxxxx) to the start of the cut character.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end));
}

}  // namespace

std::string IniReader::ReadString(std::string_view section, std::string_view key,
                                  std::string_view def) const {
  if (!outcome_) return CutText(def, kIniLongestValue);
  const auto value = file_.Get(section, key);
  return CutText(value ? std::string_view(*value) : def, kIniLongestValue);
}

bool IniReader::Holds(std::string_view section, std::string_view key) const {
  return outcome_ && file_.Get(section, key).has_value();
}

std::string IniReadString(const std::string& fileName, std::string_view section,
                          std::string_view key, std::string_view def) {
  return IniReader(fileName).ReadString(section, key, def);
}

int IniWriteString(const std::string& fileName, std::string_view section, std::string_view key,
                   std::string_view value) {
  IniFile file;
  // Stop before Set and Save, or a file that could not be read would be overwritten with just this
  // key.
  if (!file.Load(fileName)) return 0;
  file.Set(section, key, value);
  return file.Save(fileName) ? 1 : 0;
}

int IniWriteString(const std::string& fileName, std::string_view section, std::string_view key,
                   int16_t value) {
  return IniWriteString(fileName, section, key, std::string_view(FormatInteger(value)));
}

int IniWriteString(const std::string& fileName, std::string_view section, std::string_view key,
                   int32_t value) {
  return IniWriteString(fileName, section, key, std::string_view(FormatInteger(value)));
}

int IniWriteString(const std::string& fileName, std::string_view section, std::string_view key,
                   float value) {
  // NaN and infinities have no text, so they return 0 before the file is touched.
  const auto text = FormatSingle(value);
  return text ? IniWriteString(fileName, section, key, std::string_view(*text)) : 0;
}

int IniWriteString(const std::string& fileName, std::string_view section, std::string_view key,
                   double value) {
  const auto text = FormatDouble(value);
  return text ? IniWriteString(fileName, section, key, std::string_view(*text)) : 0;
}

}  // namespace vortisma
