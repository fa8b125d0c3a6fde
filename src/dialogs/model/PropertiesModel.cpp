#include "dialogs/model/PropertiesModel.h"

#include "common/General.h"
#include "settings/GalaxyThemes.h"
#include "settings/GalaxyTypeTable.h"
#include "dialogs/model/LoadedFieldText.h"
#include "settings/NumberText.h"
#include "settings/UniverseSettingsTable.h"
#include "settings/UniverseThemes.h"

namespace vortisma {

namespace {

constexpr ReadKind kInt = ReadKind::Integer;
constexpr ReadKind kSingle = ReadKind::Single;

// In the order they are loaded and saved; the check box follows txtUni(32), the profile
// list comes last.
constexpr UniverseControl kUniverseControls[] = {
    {0, "Universe_Stars", kInt},       {1, "Universe_Galaxy", kInt},
    {2, "Universe_STrail", kSingle},   {10, "Universe_Expand", kSingle},
    {11, "Universe_ESteps", kSingle},  {12, "Universe_Persist", kSingle},
    {13, "Universe_Symetry", kSingle}, {14, "Universe_Damping", kSingle},
    {15, "Universe_HWRatio", kSingle}, {20, "Universe_NewFreq", kInt},
    {21, "Universe_NewPctStEx", kInt}, {30, "Universe_GSteps", kSingle},
    {31, "Universe_GPCtrl", kSingle},  {32, "Universe_GCCtrl", kSingle},
    {40, "Universe_AmStar", kSingle},  {41, "Universe_AmPers", kSingle},
    {42, "Universe_AmCAge", kSingle},
};
constexpr std::string_view kVisitValue = "Universe_GVisit";
constexpr std::string_view kUniProfileValue = "Universe_Profile";

constexpr GalaxyControl kGalaxyControls[] = {
    {0, "Galaxy_Radius"},        {1, "Galaxy_Rotation"},     {2, "Galaxy_Distance"},
    {3, "Galaxy_ColorMult"},     {10, "Galaxy_NewFreq"},     {11, "Galaxy_NewFrames"},
    {12, "Galaxy_NewExtMult"},   {20, "Galaxy_NovaFreq"},    {21, "Galaxy_NovaFrames"},
    {22, "Galaxy_NovaExtMult"},  {40, "Galaxy_CometFreq"},   {41, "Galaxy_CometStars"},
    {42, "Galaxy_CometOrbit"},   {43, "Galaxy_CometSpeed"},  {44, "Galaxy_CometSWind"},
    {45, "Galaxy_CometSPersist"}, {46, "Galaxy_CometCPersist"}, {90, "Galaxy_RadiusExp"},
    {91, "Galaxy_HeightExp"},    {92, "Galaxy_GHW_Ratio"},   {93, "Galaxy_AngleTilt"},
    {94, "Galaxy_AngleTInc"},    {95, "Galaxy_HueStart"},    {96, "Galaxy_HWheelInc"},
};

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

}  // namespace

std::span<const UniverseControl> UniverseControls() { return kUniverseControls; }
std::span<const GalaxyControl> GalaxyControls() { return kGalaxyControls; }

int16_t ProfileListIndex(int16_t profile) {
  const auto& field = GalaxyField("Galaxy_Profile");
  return ClampInt(profile, static_cast<int16_t>(field.lo), static_cast<int16_t>(field.hi));
}

std::string GalaxyTypeListEntry(const GalaxyType& type) {
  return type.Name + "\t" + FormatInteger(type.Percent);
}

void LoadSettingsToDialog(SettingsStore& store, PropertiesModel& form) {
  // A number outside the field's bounds shows the bound, a text that is none the default.
  form.txtPixelSize = ReadFieldText(store, *FindNumericField("txtPixelSize"));
  form.txtFocalLen = ReadFieldText(store, *FindNumericField("txtFocalLen"));
  form.txtMessage = store.RegReadString(kAppKey, "General", "LockMessage", "");
  LoadUniverseToDialog(store, form);
}

void LoadUniverseToDialog(SettingsStore& store, PropertiesModel& form) {
  for (const auto& c : kUniverseControls) {
    // The typed read has given a number already; one outside the field's bounds shows the
    // bound the animation uses.
    form.txtUni[static_cast<std::size_t>(c.index)] =
        LoadedFieldText(*FindNumericField("txtUni", c.index), ReadForDisplay(store, c.value, c.displayRead));
  }
  form.chkVisitSeq = ReadForDisplay(store, kVisitValue, kSingle) == "1";
  form.cboUniProfile = ProfileListIndex(store.RegReadInteger(
      kAppKey, kUniverseSection, kUniProfileValue,
      static_cast<int16_t>(UniverseField(kUniProfileValue).defaultNumber)));
}

void SaveDialogUniverse(SettingsStore& store, const PropertiesModel& form) {
  SettingsBatch batch(store.Backend());
  for (const auto& c : kUniverseControls) {
    store.RegWriteValue(kAppKey, kUniverseSection, c.value,
                        LeadingNumber(form.txtUni[static_cast<std::size_t>(c.index)]));
    if (c.index == 32) {
      store.RegWriteValue(kAppKey, kUniverseSection, kVisitValue, form.chkVisitSeq ? 1.0 : 0.0);
    }
  }
  store.RegWriteValue(kAppKey, kUniverseSection, kUniProfileValue, form.cboUniProfile);
}

void SaveDialogSettings(SettingsStore& store, PropertiesModel& form, GalaxyTypes& types) {
  SettingsBatch batch(store.Backend());
  store.RegWriteValue(kAppKey, "General", "AnimationType", static_cast<int16_t>(0));
  store.RegWriteValue(kAppKey, "General", "PixelSize", std::string_view(TrimSpaces(form.txtPixelSize)));
  store.RegWriteValue(kAppKey, "General", "FocalLength", std::string_view(TrimSpaces(form.txtFocalLen)));
  store.RegWriteValue(kAppKey, "General", "LockMessage", std::string_view(TrimSpaces(form.txtMessage)));
  SaveDialogUniverse(store, form);
  SaveGalaxyTypes(store, types);
}

void FillGalaxyTypeList(SettingsStore& store, PropertiesModel& form, GalaxyTypes& types, bool reload) {
  if (reload) LoadGalaxyTypes(store, types);
  form.lstUniGalaxy.clear();
  for (const GalaxyType& t : types) form.lstUniGalaxy.push_back(GalaxyTypeListEntry(t));
  form.lstUniGalaxyIndex = 0;
}

void ApplyUniverseThemeToDialog(SettingsStore& store, PropertiesModel& form, GalaxyTypes& types,
                                int16_t n) {
  const std::string row = UniverseThemeRow(n);
  if (row.empty()) return;
  form.cboUniTheme = n;
  for (int column = 0; column < kUniverseThemeColumns; ++column) {
    const std::string_view value = UniverseThemeColumnValue(column);
    if (value.empty()) continue;
    if (value == kUniProfileValue) {
      form.cboUniProfile = NumericToInt16(CsvField(row, column)).value_or(0);
      continue;
    }
    for (const auto& c : kUniverseControls) {
      if (c.value == value) form.txtUni[static_cast<std::size_t>(c.index)] = CsvField(row, column);
    }
  }
  form.chkVisitSeq = true;
  ApplyGalaxyThemesToTypes(types);
  SaveGalaxyTypes(store, types);
  FillGalaxyTypeList(store, form, types, false);
}

void ResetDialogToFactory(SettingsStore& store, PropertiesModel& form, GalaxyTypes& types) {
  form.txtPixelSize = "1";
  form.txtFocalLen = "1.0";
  form.txtMessage.clear();
  store.RegWriteValue(kAppKey, "Advanced", "Adv_TimeDelay", "25");
  store.RegWriteValue(kAppKey, "Advanced", "Adv_WindowResize", "0");
  for (const auto& c : kUniverseControls) {
    form.txtUni[static_cast<std::size_t>(c.index)] = DefaultTextOf(UniverseField(c.value));
  }
  form.chkVisitSeq = true;
  form.cboUniProfile = 2;
  form.lstUniGalaxy.clear();
  for (int16_t i = 1; i <= kGalaxyThemeCount; ++i) form.lstUniGalaxy.push_back(GalaxyThemeName(i) + "\t10");
  form.lstUniGalaxyIndex = 0;
  ApplyUniverseThemeToDialog(store, form, types, 1);
}

void StoreGalaxyTypeFromDialog(const PropertiesModel& form, GalaxyTypes& types, int index) {
  if (index < 0 || index >= kGalaxyTypeCount) return;
  GalaxyType& type = types[static_cast<std::size_t>(index)];
  for (const auto& c : kGalaxyControls) {
    // Integers round half to even; a text that is not a number counts as 0.
    SetFieldNumber(GalaxyField(c.value), type, LeadingNumber(form.txtGalaxy[static_cast<std::size_t>(c.index)]));
  }
  type.ColorComp = form.cboGalColor;
  type.Profile = form.cboGalProfile;
}

void ShowGalaxyTypeInDialog(PropertiesModel& form, const GalaxyTypes& types, int index) {
  if (index < 0 || index >= kGalaxyTypeCount) return;
  const GalaxyType& type = types[static_cast<std::size_t>(index)];
  for (const auto& c : kGalaxyControls) {
    form.txtGalaxy[static_cast<std::size_t>(c.index)] = FieldText(GalaxyField(c.value), type);
  }
  form.cboGalColor = type.ColorComp;
  form.cboGalProfile = type.Profile;
}

}  // namespace vortisma
