// The Properties dialog's controls as values, and their binding to the stored settings:
// filling the dialog from the store, writing it back on Accept, moving one galaxy type
// between the galaxy types and the galaxy page, listing the types, the factory settings and
// the universe themes. The dialog's widgets show and edit this model.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "settings/GalaxyType.h"
#include "settings/SettingField.h"
#include "settings/SettingsStore.h"

namespace vortisma {

inline constexpr int kUniFieldSlots = 43;     // txtUni(0) .. txtUni(42)
inline constexpr int kGalaxyFieldSlots = 97;  // txtGalaxy(0) .. txtGalaxy(96)

struct PropertiesModel {
  // Display page.
  std::string txtPixelSize;
  std::string txtFocalLen;
  std::string txtMessage;
  // Universe page: the text fields by their index, the check box and the profile list.
  std::array<std::string, kUniFieldSlots> txtUni{};
  bool chkVisitSeq = false;
  int16_t cboUniProfile = 0;
  // Galaxy page.
  std::array<std::string, kGalaxyFieldSlots> txtGalaxy{};
  int16_t cboGalColor = 0;
  int16_t cboGalProfile = 0;
  // The list of galaxy types: "Name<tab>Percent" per type, and the selected entry.
  std::vector<std::string> lstUniGalaxy;
  int lstUniGalaxyIndex = -1;
  // The universe theme list's selected entry (0 "< NONE >").
  int16_t cboUniTheme = 0;
};

// A universe-page text field: its index, the store value it shows and how that value is read
// for display.
struct UniverseControl {
  int index;
  std::string_view value;
  ReadKind displayRead;
};
std::span<const UniverseControl> UniverseControls();

// A galaxy-page text field: its index and the galaxy-type value it edits (by store name).
struct GalaxyControl {
  int index;
  std::string_view value;
};
std::span<const GalaxyControl> GalaxyControls();

// The entry of a profile list (galaxy and universe profiles alike) that shows a stored
// profile: a number beyond the seven profiles shows the nearer end, as the animation uses it.
int16_t ProfileListIndex(int16_t profile);

// The numeric fields show a stored number outside their bounds as the nearer bound and a
// stored text that is not a number as the default (LoadedFieldText).
void LoadSettingsToDialog(SettingsStore& store, PropertiesModel& form);
void LoadUniverseToDialog(SettingsStore& store, PropertiesModel& form);
void SaveDialogSettings(SettingsStore& store, PropertiesModel& form, GalaxyTypes& types);
void SaveDialogUniverse(SettingsStore& store, const PropertiesModel& form);
void ResetDialogToFactory(SettingsStore& store, PropertiesModel& form, GalaxyTypes& types);
void StoreGalaxyTypeFromDialog(const PropertiesModel& form, GalaxyTypes& types, int index);
void ShowGalaxyTypeInDialog(PropertiesModel& form, const GalaxyTypes& types, int index);
void FillGalaxyTypeList(SettingsStore& store, PropertiesModel& form, GalaxyTypes& types, bool reload);

// Selecting universe theme n (1..5): the universe page from its row, the 16 galaxy themes
// installed as the galaxy types and saved at once, and the list refilled. Other n do nothing.
void ApplyUniverseThemeToDialog(SettingsStore& store, PropertiesModel& form, GalaxyTypes& types,
                                int16_t n);

// The list entry of a galaxy type: its name, a tab, its percent.
std::string GalaxyTypeListEntry(const GalaxyType& type);

}  // namespace vortisma
