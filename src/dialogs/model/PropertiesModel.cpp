/*
 * Moves the Properties dialog's contents between the settings store, the form's texts and the
 * galaxy types in memory. Loading fills the type list, handles a first run and then reads the
 * fields; saving writes the form and the types back. The galaxy page edits one type at a time:
 * opening copies it into the form, closing copies it back. Two tables tie each field to its
 * setting, and the load, save and theme functions walk them. Some actions, such as choosing a
 * universe theme, write to the store at once and do not wait for a save.
 */
#include "dialogs/model/PropertiesModel.h"

#include "common/General.h"
#include "common/Rounding.h"
#include "dialogs/model/LoadedFieldText.h"
#include "dialogs/model/NumericEntry.h"
#include "settings/FirstRun.h"
#include "settings/GalaxyThemes.h"
#include "settings/GalaxyTypeTable.h"
#include "settings/NumberText.h"
#include "settings/UniverseSettingsTable.h"
#include "settings/UniverseThemes.h"

namespace vortisma {

namespace {

constexpr ReadKind kInt = ReadKind::Integer;
constexpr ReadKind kSingle = ReadKind::Single;

// In the order they are loaded and saved; the check box follows GCCtrl, the profile list
// comes last.
using U = UniverseTexts;
// Each index must exist as a "txtUni" row in the field table and each name in the universe
// settings table, because both lookups are dereferenced unchecked. The last column is how the
// value is read for display: a trail length stored as 12.5 is read as a single and shown as 12.5,
// although the field is clamped as an integer when left.
constexpr UniverseControl kUniverseControls[] = {
    {0, &U::Stars, "Universe_Stars", kInt},            {1, &U::Galaxy, "Universe_Galaxy", kInt},
    {2, &U::STrail, "Universe_STrail", kSingle},       {10, &U::Expand, "Universe_Expand", kSingle},
    {11, &U::ESteps, "Universe_ESteps", kSingle},      {12, &U::Persist, "Universe_Persist", kSingle},
    {13, &U::Symetry, "Universe_Symetry", kSingle},    {14, &U::Damping, "Universe_Damping", kSingle},
    {15, &U::HWRatio, "Universe_HWRatio", kSingle},    {20, &U::NewFreq, "Universe_NewFreq", kInt},
    {21, &U::NewPctStEx, "Universe_NewPctStEx", kInt}, {30, &U::GSteps, "Universe_GSteps", kSingle},
    {31, &U::GPCtrl, "Universe_GPCtrl", kSingle},      {32, &U::GCCtrl, "Universe_GCCtrl", kSingle},
    {40, &U::AmStar, "Universe_AmStar", kSingle},      {41, &U::AmPers, "Universe_AmPers", kSingle},
    {42, &U::AmCAge, "Universe_AmCAge", kSingle},
};
// The check box and the profile list are no text fields, so they stand outside the table and are
// loaded and saved by separate lines.
constexpr std::string_view kVisitValue = "Universe_GVisit";
constexpr std::string_view kUniProfileValue = "Universe_Profile";

using G = GalaxyTexts;
// There is no read kind here, because the galaxy page takes its values from a GalaxyType in memory
// and not from the store.
constexpr GalaxyControl kGalaxyControls[] = {
    {0, &G::Radius, "Galaxy_Radius"},
    {1, &G::Rotation, "Galaxy_Rotation"},
    {2, &G::Distance, "Galaxy_Distance"},
    {3, &G::ColorMult, "Galaxy_ColorMult"},
    {10, &G::NewFreq, "Galaxy_NewFreq"},
    {11, &G::NewFrames, "Galaxy_NewFrames"},
    {12, &G::NewExtMult, "Galaxy_NewExtMult"},
    {20, &G::NovaFreq, "Galaxy_NovaFreq"},
    {21, &G::NovaFrames, "Galaxy_NovaFrames"},
    {22, &G::NovaExtMult, "Galaxy_NovaExtMult"},
    {40, &G::CometFreq, "Galaxy_CometFreq"},
    {41, &G::CometStars, "Galaxy_CometStars"},
    {42, &G::CometOrbit, "Galaxy_CometOrbit"},
    {43, &G::CometSpeed, "Galaxy_CometSpeed"},
    {44, &G::CometSWind, "Galaxy_CometSWind"},
    {45, &G::CometSPersist, "Galaxy_CometSPersist"},
    {46, &G::CometCPersist, "Galaxy_CometCPersist"},
    {90, &G::RadiusExp, "Galaxy_RadiusExp"},
    {91, &G::HeightExp, "Galaxy_HeightExp"},
    {92, &G::GHW_Ratio, "Galaxy_GHW_Ratio"},
    {93, &G::AngleTilt, "Galaxy_AngleTilt"},
    {94, &G::AngleTInc, "Galaxy_AngleTInc"},
    {95, &G::HueStart, "Galaxy_HueStart"},
    {96, &G::HWheelInc, "Galaxy_HWheelInc"},
};

// A column of a galaxy theme's row and the galaxy-page field or list it goes to when the
// theme is chosen on that page.
struct GalaxyThemeColumn {
  int column;
  std::string GalaxyTexts::*text;  // a text field, or null for
  // Exactly one of the two pointers is set in a row; ApplyGalaxyThemeToDialog tests the text
  // pointer and takes the list when it is null.
  int16_t PropertiesModel::*list;  // a list, whose entry is the column's number
};

// The columns of a galaxy theme's row that the galaxy page shows, in the order they are put.
using M = PropertiesModel;
// Columns 0, 4, 5 and 23 to 26 have no row, so choosing a theme on the galaxy page does not touch
// what they hold.
constexpr GalaxyThemeColumn kGalaxyThemeColumns[] = {
    {1, &G::Radius, nullptr},         {2, &G::Rotation, nullptr},      {3, &G::Distance, nullptr},
    {7, &G::ColorMult, nullptr},      {8, &G::RadiusExp, nullptr},     {9, &G::HeightExp, nullptr},
    {10, &G::GHW_Ratio, nullptr},     {11, &G::AngleTilt, nullptr},    {12, &G::AngleTInc, nullptr},
    {13, &G::HueStart, nullptr},      {14, &G::HWheelInc, nullptr},    {6, nullptr, &M::GalaxyPlane},
    {15, nullptr, &M::ColorComp},     {16, nullptr, &M::GalaxyProfile}, {17, &G::NewFreq, nullptr},
    {18, &G::NewFrames, nullptr},     {19, &G::NewExtMult, nullptr},   {20, &G::NovaFreq, nullptr},
    {21, &G::NovaFrames, nullptr},    {22, &G::NovaExtMult, nullptr},  {27, &G::CometFreq, nullptr},
    {28, &G::CometStars, nullptr},    {29, &G::CometOrbit, nullptr},   {30, &G::CometSpeed, nullptr},
    {31, &G::CometSWind, nullptr},    {32, &G::CometSPersist, nullptr}, {33, &G::CometCPersist, nullptr},
};

// The name must be in the settings table, as a failed lookup would be dereferenced. The callers
// pass names from the constants and tables above.
const SettingField<UniverseSettings>& UniverseField(std::string_view name) {
  return *FindSettingField(UniverseSettingsFields(), name);
}
const SettingField<GalaxyType>& GalaxyField(std::string_view name) {
  return *FindSettingField(GalaxyTypeFields(), name);
}

// The universe value read the way the dialog shows it, as text.
std::string ReadForDisplay(SettingsStore& store, std::string_view value, ReadKind read) {
  const auto& field = UniverseField(value);
  if (read == kInt) {
    return FormatInteger(store.RegReadInteger(kAppKey, kUniverseSection, value,
                                              static_cast<int16_t>(field.defaultNumber)));
  }
  return FormatSingle(store.RegReadSingle(kAppKey, kUniverseSection, value, field.defaultNumber))
      .value_or("0");
}

// Qt's trimming of a field's text: white space at both ends.
std::string TrimWhiteSpace(std::string_view text) {
  constexpr std::string_view kWhite = " \t\n\v\f\r";
  const std::size_t first = text.find_first_not_of(kWhite);
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(kWhite) - first + 1));
}

}  // namespace

std::span<const UniverseControl> UniverseControls() { return kUniverseControls; }
std::span<const GalaxyControl> GalaxyControls() { return kGalaxyControls; }

// The profile's clamp range in the galaxy-type table doubles as the range of list positions, and
// the universe's profile list uses it too.
int16_t ProfileListIndex(int16_t profile) {
  const auto& field = GalaxyField("Galaxy_Profile");
  return ClampInt(profile, static_cast<int16_t>(field.lo), static_cast<int16_t>(field.hi));
}

// The tab separates name and percentage; ShowSelectedGalaxyTypeLine splits the line at it again.
std::string GalaxyTypeListEntry(const GalaxyType& type) {
  return type.Name + "\t" + FormatInteger(type.Percent);
}

void LoadSettingsToDialog(SettingsStore& store, PropertiesModel& form) {
  // A number outside the field's bounds shows the bound, a text that is none the default.
  form.PixelSize = ReadFieldText(store, *FindNumericField("txtPixelSize"));
  form.FocalLength = ReadFieldText(store, *FindNumericField("txtFocalLen"));
  // Free text, so it is taken as stored, without the number check of the two fields above.
  form.LockMessage = store.RegReadString(kAppKey, "General", "LockMessage", "");
  LoadUniverseToDialog(store, form);
}

void LoadUniverseToDialog(SettingsStore& store, PropertiesModel& form) {
  // Two steps: the typed read gives a number as text, then LoadedFieldText fits it to the field. A
  // stored star count of 5 is shown as 10, the lower bound.
  for (const auto& c : kUniverseControls) {
    // The typed read has given a number already; one outside the field's bounds shows the
    // bound the animation uses.
    form.universe.*c.text =
        LoadedFieldText(*FindNumericField("txtUni", c.index), ReadForDisplay(store, c.value, c.displayRead));
  }
  // The box is ticked for a value that formats as exactly "1"; 0, 2 or 0.5 leave it clear.
  form.GVisit = ReadForDisplay(store, kVisitValue, kSingle) == "1";
  form.UniverseProfile = ProfileListIndex(store.RegReadInteger(
      kAppKey, kUniverseSection, kUniProfileValue,
      static_cast<int16_t>(UniverseField(kUniProfileValue).defaultNumber)));
}

void SaveDialogUniverse(SettingsStore& store, const PropertiesModel& form) {
  // Lives until the function returns and so spans all its writes. When SaveDialogSettings is the
  // caller, its own batch is already open, so batches have to nest.
  SettingsBatch batch(store.Backend());
  for (const auto& c : kUniverseControls) {
    // Universe values are stored as numbers, not as the typed text: "12abc" is saved as 12.
    store.RegWriteValue(kAppKey, kUniverseSection, c.value,
                        LeadingNumber(form.universe.*c.text));
    if (c.text == &UniverseTexts::GCCtrl) {
      store.RegWriteValue(kAppKey, kUniverseSection, kVisitValue, form.GVisit ? 1.0 : 0.0);
    }
  }
  store.RegWriteValue(kAppKey, kUniverseSection, kUniProfileValue, form.UniverseProfile);
}

void SaveDialogSettings(SettingsStore& store, PropertiesModel& form, GalaxyTypes& types) {
  SettingsBatch batch(store.Backend());
  store.RegWriteValue(kAppKey, "General", "AnimationType", static_cast<int16_t>(0));
  // These three are stored as text with the outer spaces removed, so the way a number was written
  // survives: "1.0" stays "1.0".
  store.RegWriteValue(kAppKey, "General", "PixelSize", std::string_view(TrimSpaces(form.PixelSize)));
  store.RegWriteValue(kAppKey, "General", "FocalLength", std::string_view(TrimSpaces(form.FocalLength)));
  store.RegWriteValue(kAppKey, "General", "LockMessage", std::string_view(TrimSpaces(form.LockMessage)));
  SaveDialogUniverse(store, form);
  SaveGalaxyTypes(store, types);
}

void FillGalaxyTypeList(SettingsStore& store, PropertiesModel& form, GalaxyTypes& types, bool reload) {
  // Without a reload the list is built from the types as they are in memory, which is what a
  // caller that has just changed them needs.
  if (reload) LoadGalaxyTypes(store, types);
  form.galaxyTypeList.clear();
  for (const GalaxyType& t : types) form.galaxyTypeList.push_back(GalaxyTypeListEntry(t));
  // The lines were rebuilt, so the selection goes back to the first one.
  form.selectedGalaxyType = 0;
}

void ApplyUniverseThemeToDialog(SettingsStore& store, PropertiesModel& form, GalaxyTypes& types,
                                int16_t n) {
  const std::string row = UniverseThemeRow(n);
  // An empty row ends the call before the form, the types or the store is changed.
  if (row.empty()) return;
  form.UniverseTheme = n;
  for (int column = 0; column < kUniverseThemeColumns; ++column) {
    const std::string_view value = UniverseThemeColumnValue(column);
    // A column without a setting name has no field in the form.
    if (value.empty()) continue;
    if (value == kUniProfileValue) {
      form.UniverseProfile = NumericToInt16(CsvField(row, column)).value_or(0);
      continue;
    }
    for (const auto& c : kUniverseControls) {
      if (c.value == value) form.universe.*c.text = CsvField(row, column);
    }
  }
  // Ticked for every theme, whatever the box showed before.
  form.GVisit = true;
  // The order matters: the types take their themes, are saved, and then the list is built from
  // them without a reload. The types are in the store from here on, while the universe fields set
  // above wait in the form for a save.
  ApplyGalaxyThemesToTypes(types);
  SaveGalaxyTypes(store, types);
  FillGalaxyTypeList(store, form, types, false);
}

void ResetDialogToFactory(SettingsStore& store, PropertiesModel& form, GalaxyTypes& types) {
  form.PixelSize = "1";
  form.FocalLength = "1.0";
  form.LockMessage.clear();
  // Unlike the form's fields, these two advanced settings are written to the store at once.
  store.RegWriteValue(kAppKey, "Advanced", "Adv_TimeDelay", "25");
  store.RegWriteValue(kAppKey, "Advanced", "Adv_WindowResize", "0");
  for (const auto& c : kUniverseControls) {
    // The defaults come first and the first theme is laid over them at the end, so a field the
    // theme has no column for keeps its default.
    form.universe.*c.text = DefaultTextOf(UniverseField(c.value));
  }
  form.GVisit = true;
  form.UniverseProfile = 2;
  form.galaxyTypeList.clear();
  // The lines are made in the form GalaxyTypeListEntry uses, with 10 percent each. Applying the
  // theme below builds the list again from the types.
  for (int16_t i = 1; i <= kGalaxyThemeCount; ++i) form.galaxyTypeList.push_back(GalaxyThemeName(i) + "\t10");
  form.selectedGalaxyType = 0;
  ApplyUniverseThemeToDialog(store, form, types, 1);
}

void StoreGalaxyTypeFromDialog(const PropertiesModel& form, GalaxyTypes& types, int index) {
  // An index of -1 stands for no open galaxy page, so closing twice stores nothing the second
  // time.
  if (index < 0 || index >= kGalaxyTypeCount) return;
  GalaxyType& type = types[static_cast<std::size_t>(index)];
  for (const auto& c : kGalaxyControls) {
    // Integers round half to even; a text that is not a number counts as 0.
    SetFieldNumber(GalaxyField(c.value), type, LeadingNumber(form.galaxy.*c.text));
  }
  // The two lists hold numbers and are not in the table of text fields, so they are copied by
  // hand, here and in ShowGalaxyTypeInDialog.
  type.ColorComp = form.ColorComp;
  type.Profile = form.GalaxyProfile;
}

// The reverse of StoreGalaxyTypeFromDialog: it walks the same table, so a field added there is
// both shown and stored.
void ShowGalaxyTypeInDialog(PropertiesModel& form, const GalaxyTypes& types, int index) {
  if (index < 0 || index >= kGalaxyTypeCount) return;
  const GalaxyType& type = types[static_cast<std::size_t>(index)];
  for (const auto& c : kGalaxyControls) {
    form.galaxy.*c.text = FieldText(GalaxyField(c.value), type);
  }
  form.ColorComp = type.ColorComp;
  form.GalaxyProfile = type.Profile;
}

void LoadProperties(SettingsStore& store, PropertiesModel& form, GalaxyTypes& types) {
  FillGalaxyTypeList(store, form, types, true);
  // On a first run the factory values have to be saved before the load below, which reads the
  // store and would otherwise overwrite them in the form.
  if (IsFirstRun(store)) {
    ResetDialogToFactory(store, form, types);
    SaveDialogSettings(store, form, types);
  }
  LoadSettingsToDialog(store, form);
}

void OpenSelectedGalaxyType(PropertiesModel& form, const GalaxyTypes& types) {
  // The opened type is remembered apart from the list's selection, so CloseGalaxyType writes back
  // to the right type even if the selection has moved.
  form.editedGalaxyType = form.selectedGalaxyType;
  ShowGalaxyTypeInDialog(form, types, form.editedGalaxyType);
}

void CloseGalaxyType(PropertiesModel& form, GalaxyTypes& types) {
  StoreGalaxyTypeFromDialog(form, types, form.editedGalaxyType);
  form.editedGalaxyType = -1;
}

void ShowSelectedGalaxyTypeLine(PropertiesModel& form) {
  const int i = form.selectedGalaxyType;
  if (i < 0 || i >= static_cast<int>(form.galaxyTypeList.size())) return;
  const std::string& line = form.galaxyTypeList[static_cast<std::size_t>(i)];
  const std::size_t tab = line.find('\t');
  // Without a tab the whole line becomes the name and the percentage is left empty.
  form.galaxyTypeName = line.substr(0, tab);
  form.galaxyTypePercent = tab != std::string::npos ? TrimWhiteSpace(line.substr(tab + 1)) : std::string();
}

void CommitGalaxyTypeLine(PropertiesModel& form, GalaxyTypes& types) {
  const int i = form.selectedGalaxyType;
  // The selection must lie within both the types and the lines shown, since both are indexed
  // below.
  if (i < 0 || i >= kGalaxyTypeCount || i >= static_cast<int>(form.galaxyTypeList.size())) return;
  // An empty percentage becomes "0" and "150" becomes "100". This is the clamp the field itself
  // does not get when it is left.
  if (auto pct = ValidatedNumericText(form.galaxyTypePercent, NumericInteger, 0, 100)) {
    form.galaxyTypePercent = std::move(*pct);
  }
  GalaxyType& type = types[static_cast<std::size_t>(i)];
  type.Name = TrimSpaces(form.galaxyTypeName);
  // A number beyond 16 bits leaves the type's percentage as it was.
  type.Percent = ToInt16(NumericValue(form.galaxyTypePercent)).value_or(type.Percent);
  form.galaxyTypeList[static_cast<std::size_t>(i)] = form.galaxyTypeName + "\t" + form.galaxyTypePercent;
}

void ApplyGalaxyThemeToDialog(PropertiesModel& form, int16_t n) {
  // Themes are numbered from 1, unlike the galaxy types, whose indexes start at 0.
  if (n < 1 || n > kGalaxyThemeCount) return;
  const std::string row = GalaxyThemeRow(n);
  for (const auto& c : kGalaxyThemeColumns) {
    if (c.text != nullptr) {
      form.galaxy.*c.text = CsvField(row, c.column);
    } else if (const auto v = NumericToInt16(CsvField(row, c.column))) {
      form.*c.list = *v;
    }
  }
}

// The number fields are passed on as the texts in the form, neither parsed nor clamped here, so
// they may be empty or half typed.
DialogPreviewFields PreviewFieldsOf(const PropertiesModel& form) {
  DialogPreviewFields fields;
  fields.pixelSize = form.PixelSize;
  fields.focalLength = form.FocalLength;
  fields.galaxyType = static_cast<int16_t>(form.selectedGalaxyType);
  fields.stars = form.universe.Stars;
  fields.trail = form.universe.STrail;
  fields.ambient = form.universe.AmStar;
  fields.ambientPersist = form.universe.AmPers;
  fields.ambientAgeStep = form.universe.AmCAge;
  fields.symmetry = form.universe.Symetry;
  return fields;
}

}  // namespace vortisma
