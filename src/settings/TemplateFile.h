// Template files: INI files with a complete set of settings (display, advanced, universe and
// the 16 galaxy types, sections "Admin", "General", "Advanced", "Universe", "UniGal0".."15").
// Here: the galaxy sections, and importing a template into the settings store.
#pragma once
#include <string>
#include <string_view>

#include "platform/IniFile.h"
#include "settings/GalaxyType.h"
#include "settings/IniAccess.h"
#include "settings/SettingsStore.h"

namespace vortisma {

// "UniGal" + index, the template section of a galaxy type.
std::string TemplateGalaxySection(int index);

// Reads one galaxy section into the type: every value by its field's own type (singles keep
// their fractions), the defaults where a key is missing; a key that is not a number leaves
// its field as it was.
void LoadGalaxyTypeFromTemplate(const IniReader& file, GalaxyType& type, int index,
                                std::string_view section);
// Reads and clamps the 16 galaxy sections.
void LoadGalaxyTypesFromTemplate(const IniReader& file, GalaxyTypes& types);

// Writes the 28 keys of the type into the section (integers as integer text, singles with
// up to 7 significant digits, the name as it is).
void SaveGalaxyTypeToTemplate(IniFile& file, const GalaxyType& type, std::string_view section);
// Clamps the 16 types (in memory too) and writes their sections.
void SaveGalaxyTypesToTemplate(IniFile& file, GalaxyTypes& types);

// Why the file cannot be used as a template, in words for the user; empty when it can. It
// cannot when it is missing, cannot be read, is not a regular file, is larger than the
// reader takes, or holds none of a template's keys. (A template that lacks some keys is
// fine: those keys get their defaults.)
std::string TemplateProblem(const IniReader& file);

// Copies a template's settings into the store: "AnimationType" (default 1, rounded down),
// the display values, the frame delay (never the window mode), the 19 universe values and
// the 16 galaxy types, which also end up in `types`. A file that cannot be used as a
// template changes nothing: the store tells the user why, and the result is false. False
// also when the store could not keep the values (it says so itself).
bool ImportTemplate(SettingsStore& store, GalaxyTypes& types, const std::string& fileName);

}  // namespace vortisma
