/*
 * Moves settings between template INI files and the program: the galaxy types in both directions,
 * the rest from a file into the settings store. The galaxy and universe values are handled by
 * walking the shared field tables, so key names, value kinds and defaults come from there, and the
 * test for a template looks for those same keys. An import asks TemplateProblem before it writes,
 * so a refused file reaches neither the store nor the galaxy types. Once a file is accepted, a
 * missing key simply takes its default.
 */
#include "settings/TemplateFile.h"

#include <cmath>

#include "settings/GalaxyTypeTable.h"
#include "settings/NumberText.h"
#include "settings/UniverseSettingsTable.h"

namespace vortisma {

std::string TemplateGalaxySection(int index) { return "UniGal" + std::to_string(index); }

void LoadGalaxyTypeFromTemplate(const IniReader& file, GalaxyType& type, int index,
                                std::string_view section) {
  for (const auto& field : GalaxyTypeFields()) {
    // The default is looked up by index as well as by field, so it can differ from one galaxy type
    // to the next.
    SetFieldText(field, type, file.ReadString(section, field.name, DefaultTextOf(field, index)));
  }
}

void LoadGalaxyTypesFromTemplate(const IniReader& file, GalaxyTypes& types) {
  for (int i = 0; i < kGalaxyTypeCount; ++i) {
    LoadGalaxyTypeFromTemplate(file, types[static_cast<std::size_t>(i)], i, TemplateGalaxySection(i));
    ClampGalaxyType(types[static_cast<std::size_t>(i)]);
  }
}

void SaveGalaxyTypeToTemplate(IniFile& file, const GalaxyType& type, std::string_view section) {
  for (const auto& field : GalaxyTypeFields()) file.Set(section, field.name, FieldText(field, type));
}

void SaveGalaxyTypesToTemplate(IniFile& file, GalaxyTypes& types) {
  for (int i = 0; i < kGalaxyTypeCount; ++i) {
    ClampGalaxyType(types[static_cast<std::size_t>(i)]);
    SaveGalaxyTypeToTemplate(file, types[static_cast<std::size_t>(i)], TemplateGalaxySection(i));
  }
}

namespace {

constexpr std::string_view kTemplateGeneralKeys[] = {"AnimationType", "PixelSize", "FocalLength",
                                                      "LockMessage"};
// Adv_WindowResize is listed to recognise a template; ImportTemplate does not copy it.
constexpr std::string_view kTemplateAdvancedKeys[] = {"Adv_TimeDelay", "Adv_WindowResize"};

// One known key in its proper section is enough. "Admin" is not looked at, so a file with nothing
// but that section is refused.
bool HoldsAnyTemplateKey(const IniReader& file) {
  for (const auto key : kTemplateGeneralKeys) {
    if (file.Holds("General", key)) return true;
  }
  for (const auto key : kTemplateAdvancedKeys) {
    if (file.Holds("Advanced", key)) return true;
  }
  for (const auto& field : UniverseSettingsFields()) {
    if (file.Holds(kUniverseSection, field.name)) return true;
  }
  for (int i = 0; i < kGalaxyTypeCount; ++i) {
    const std::string section = TemplateGalaxySection(i);
    for (const auto& field : GalaxyTypeFields()) {
      if (file.Holds(section, field.name)) return true;
    }
  }
  return false;
}

// A file name as a message shows it: a very long one loses its middle.
std::string ShownName(const std::string& fileName) {
  if (fileName.size() <= 200) return fileName;
  // A name of 300 bytes keeps its first 100 and its last 80 around the dots. Both cuts step off
  // UTF-8 continuation bytes, head backwards and tail forwards, so no character is split and the
  // result never grows past 183 bytes.
  std::size_t head = 100;
  while (head > 0 && (static_cast<unsigned char>(fileName[head]) & 0xC0) == 0x80) --head;
  std::size_t tail = fileName.size() - 80;
  while (tail < fileName.size() && (static_cast<unsigned char>(fileName[tail]) & 0xC0) == 0x80) ++tail;
  return fileName.substr(0, head) + "..." + fileName.substr(tail);
}

}  // namespace

std::string TemplateProblem(const IniReader& file) {
  const FileOutcome& outcome = file.Outcome();
  if (!outcome) return outcome.reason;
  // A missing file can pass the test above as a successful outcome, so it needs its own.
  if (outcome.missing) return "the file does not exist";
  if (!HoldsAnyTemplateKey(file)) return "it holds none of the settings of a template";
  return {};
}

bool ImportTemplate(SettingsStore& store, GalaxyTypes& types, const std::string& fileName) {
  const IniReader file(fileName);
  if (const std::string problem = TemplateProblem(file); !problem.empty()) {
    store.Tell("The template \"" + ShownName(fileName) + "\" could not be imported: " + problem +
               ".\nThe settings were not changed.");
    return false;
  }
  // The writes below belong to this batch, and its End at the bottom supplies the import's result.
  SettingsBatch batch(store.Backend());

  // A type that is not a number is not written.
  if (const auto type = NumericToDouble(file.ReadString("General", "AnimationType", "1"))) {
    // Rounds down, so 2.9 becomes 2 and -1.5 becomes -2. The range is tested on the double because
    // casting one outside int32_t is undefined; a NaN fails both comparisons and is skipped too.
    const double whole = std::floor(*type);
    if (whole >= -2147483648.0 && whole <= 2147483647.0) {
      store.RegWriteValue(kAppKey, "General", "AnimationType", static_cast<int32_t>(whole));
    }
  }
  store.RegWriteValue(kAppKey, "General", "PixelSize", file.ReadString("General", "PixelSize", "1"));
  store.RegWriteValue(kAppKey, "General", "FocalLength",
                      file.ReadString("General", "FocalLength", "1.0"));
  store.RegWriteValue(kAppKey, "General", "LockMessage", file.ReadString("General", "LockMessage", ""));
  store.RegWriteValue(kAppKey, "Advanced", "Adv_TimeDelay",
                      LeadingNumber(file.ReadString("Advanced", "Adv_TimeDelay", "25")));
  for (const auto& field : UniverseSettingsFields()) {
    store.RegWriteValue(kAppKey, kUniverseSection, field.name,
                        LeadingNumber(file.ReadString(kUniverseSection, field.name, DefaultTextOf(field))));
  }
  // Loading clamps the types in memory first, so the store receives the clamped values. A galaxy
  // key that is not a number keeps what the caller's `types` held.
  LoadGalaxyTypesFromTemplate(file, types);
  SaveGalaxyTypes(store, types);
  return batch.End();
}

}  // namespace vortisma
