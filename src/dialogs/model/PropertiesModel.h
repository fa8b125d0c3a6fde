// The Properties dialog as values, named after the settings its fields show, and every
// operation of the dialog on them: filling it from the store, writing it back on Accept,
// opening one galaxy type on the galaxy page and committing it back, the galaxy types' list,
// the galaxy and universe themes, the factory settings and the fields the live preview
// reads. The dialog's widgets only show and edit this model.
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
#include "universe/GalaxyPreview.h"

namespace vortisma {

// The universe page: the text of each field, named after the universe setting it edits.
struct UniverseTexts {
  std::string Stars, Galaxy, STrail, Expand, ESteps, Persist, Symetry, Damping, HWRatio, NewFreq,
      NewPctStEx, GSteps, GPCtrl, GCCtrl, AmStar, AmPers, AmCAge;
  bool operator==(const UniverseTexts&) const = default;
};

// The galaxy page: the text of each field, named after the galaxy-type value it edits.
struct GalaxyTexts {
  std::string Radius, Rotation, Distance, ColorMult, NewFreq, NewFrames, NewExtMult, NovaFreq,
      NovaFrames, NovaExtMult, CometFreq, CometStars, CometOrbit, CometSpeed, CometSWind,
      CometSPersist, CometCPersist, RadiusExp, HeightExp, GHW_Ratio, AngleTilt, AngleTInc,
      HueStart, HWheelInc;
  bool operator==(const GalaxyTexts&) const = default;
};

struct PropertiesModel {
  // Display page.
  std::string PixelSize;    // txtPixelSize
  std::string FocalLength;  // txtFocalLen
  std::string LockMessage;  // txtMessage
  // Universe page.
  UniverseTexts universe;
  bool GVisit = false;          // chkVisitSeq
  int16_t UniverseProfile = 0;  // cboUniProfile
  int16_t UniverseTheme = 0;    // cboUniTheme: its selected entry, 0 "< NONE >"
  // Galaxy page.
  GalaxyTexts galaxy;
  int16_t ColorComp = 0;      // cboGalColor
  int16_t GalaxyProfile = 0;  // cboGalProfile
  int16_t GalaxyPlane = 0;    // cboGalPlane (not stored: one plane only)
  // The list of galaxy types, "Name<tab>Percent" per type, its selected entry (-1 none) and
  // the name and percent fields below it.
  std::vector<std::string> galaxyTypeList;        // lstUniGalaxy
  int selectedGalaxyType = -1;                    // lstUniGalaxy.ListIndex
  std::string galaxyTypeName;                     // txtUniGalName
  std::string galaxyTypePercent;                  // txtUniGalPct
  // Shown by no field: the galaxy type open on the galaxy page (-1 none), and the template
  // opened or saved last ("" none).
  int editedGalaxyType = -1;
  std::string templateFile;
};

// A universe-page text field: the design's control, the model's text, the store value it
// shows and how that value is read for display.
struct UniverseControl {
  int index;  // txtUni(index)
  std::string UniverseTexts::*text;
  std::string_view value;
  ReadKind displayRead;
};
std::span<const UniverseControl> UniverseControls();

// A galaxy-page text field: the design's control, the model's text and the galaxy-type value
// it edits (by store name).
struct GalaxyControl {
  int index;  // txtGalaxy(index)
  std::string GalaxyTexts::*text;
  std::string_view value;
};
std::span<const GalaxyControl> GalaxyControls();

// The entry of a profile list (galaxy and universe profiles alike) that shows a stored
// profile: a number beyond the seven profiles shows the nearer end, as the animation uses it.
int16_t ProfileListIndex(int16_t profile);

// Opening the dialog: the list from the stored galaxy types, on a first run (no stored
// AnimationType) the factory settings saved at once, then the stored settings.
void LoadProperties(SettingsStore& store, PropertiesModel& form, GalaxyTypes& types);

// The numeric fields show a stored number outside their bounds as the nearer bound and a
// stored text that is not a number as the default (LoadedFieldText).
void LoadSettingsToDialog(SettingsStore& store, PropertiesModel& form);
void LoadUniverseToDialog(SettingsStore& store, PropertiesModel& form);
// Accept: the display and universe pages and the galaxy types, in one batch.
void SaveDialogSettings(SettingsStore& store, PropertiesModel& form, GalaxyTypes& types);
void SaveDialogUniverse(SettingsStore& store, const PropertiesModel& form);
void ResetDialogToFactory(SettingsStore& store, PropertiesModel& form, GalaxyTypes& types);
void StoreGalaxyTypeFromDialog(const PropertiesModel& form, GalaxyTypes& types, int index);
void ShowGalaxyTypeInDialog(PropertiesModel& form, const GalaxyTypes& types, int index);
void FillGalaxyTypeList(SettingsStore& store, PropertiesModel& form, GalaxyTypes& types, bool reload);

// Editing one galaxy type: the selected type opened on the galaxy page (nothing when none is
// selected), and the page committed back into the type it was opened from.
void OpenSelectedGalaxyType(PropertiesModel& form, const GalaxyTypes& types);
void CloseGalaxyType(PropertiesModel& form, GalaxyTypes& types);

// The name and percent fields show the selected list entry (nothing changes when none is).
void ShowSelectedGalaxyTypeLine(PropertiesModel& form);
// Commit: the name (trimmed) and the percent (clamped to 0..100) go to the selected type and
// its list entry.
void CommitGalaxyTypeLine(PropertiesModel& form, GalaxyTypes& types);

// Choosing galaxy theme n (1..16) on the galaxy page: its columns go to the page's fields and
// lists. Other n do nothing.
void ApplyGalaxyThemeToDialog(PropertiesModel& form, int16_t n);

// Selecting universe theme n (1..5): the universe page from its row, the 16 galaxy themes
// installed as the galaxy types and saved at once, and the list refilled. Other n do nothing.
void ApplyUniverseThemeToDialog(SettingsStore& store, PropertiesModel& form, GalaxyTypes& types,
                                int16_t n);

// What the live preview reads: the display fields, the selected type and the universe fields
// that shape it.
DialogPreviewFields PreviewFieldsOf(const PropertiesModel& form);

// The list entry of a galaxy type: its name, a tab, its percent.
std::string GalaxyTypeListEntry(const GalaxyType& type);

}  // namespace vortisma
