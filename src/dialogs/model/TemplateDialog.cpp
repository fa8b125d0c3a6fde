#include "dialogs/model/TemplateDialog.h"

#include "common/General.h"
#include "settings/IniAccess.h"
#include "dialogs/model/LoadedFieldText.h"
#include "settings/NumberText.h"
#include "settings/TemplateFile.h"
#include "settings/UniverseSettingsTable.h"

namespace vortisma {

namespace {

constexpr std::string_view kVisitValue = "Universe_GVisit";
constexpr std::string_view kProfileValue = "Universe_Profile";

std::string DefaultUniverseText(std::string_view value) {
  for (const auto& field : UniverseSettingsFields()) {
    if (field.name == value) return DefaultTextOf(field);
  }
  return "0";
}

void SaveDialogUniverseToTemplate(IniFile& file, const PropertiesModel& form) {
  for (const auto& c : UniverseControls()) {
    file.Set(kUniverseSection, c.value,
             FormatDouble(LeadingNumber(form.txtUni[static_cast<std::size_t>(c.index)])).value_or("0"));
    if (c.index == 32) file.Set(kUniverseSection, kVisitValue, form.chkVisitSeq ? "1" : "0");
  }
  file.Set(kUniverseSection, kProfileValue, FormatInteger(form.cboUniProfile));
}

void LoadTemplateUniverseToDialog(const IniReader& file, PropertiesModel& form) {
  for (const auto& c : UniverseControls()) {
    form.txtUni[static_cast<std::size_t>(c.index)] =
        LoadedFieldText(*FindNumericField("txtUni", c.index),
                        file.ReadString(kUniverseSection, c.value, DefaultUniverseText(c.value)));
  }
  form.chkVisitSeq = file.ReadString(kUniverseSection, kVisitValue, DefaultUniverseText(kVisitValue)) == "1";
  if (const auto profile =
          NumericToInt16(file.ReadString(kUniverseSection, kProfileValue, DefaultUniverseText(kProfileValue)))) {
    form.cboUniProfile = ProfileListIndex(*profile);
  }
}

}  // namespace

FileOutcome SaveDialogToTemplate(SettingsStore& store, const PropertiesModel& form,
                                 GalaxyTypes& types, const std::string& fileName) {
  IniFile file;
  // An unreadable file is never overwritten.
  if (FileOutcome loaded = file.Load(fileName); !loaded) return loaded;
  file.Set("Admin", "Module", "3D Dotweave");
  file.Set("Admin", "Version", "1.0");
  file.Set("General", "AnimationType", "0");
  file.Set("General", "PixelSize", TrimSpaces(form.txtPixelSize));
  file.Set("General", "FocalLength", TrimSpaces(form.txtFocalLen));
  file.Set("General", "LockMessage", TrimSpaces(form.txtMessage));
  file.Set("Advanced", "Adv_TimeDelay", store.RegReadString(kAppKey, "Advanced", "Adv_TimeDelay", "25"));
  file.Set("Advanced", "Adv_WindowResize",
           store.RegReadString(kAppKey, "Advanced", "Adv_WindowResize", "0"));
  SaveDialogUniverseToTemplate(file, form);
  SaveGalaxyTypesToTemplate(file, types);
  return file.Save(fileName);
}

FileOutcome LoadTemplateToDialog(SettingsStore& store, PropertiesModel& form, GalaxyTypes& types,
                                 const std::string& fileName) {
  const IniReader file(fileName);
  if (std::string problem = TemplateProblem(file); !problem.empty()) {
    return FileOutcome::Failed(std::move(problem));
  }
  // The fields show what the animation will make of the template's numbers.
  form.txtPixelSize = LoadedFieldText(*FindNumericField("txtPixelSize"),
                                      file.ReadString("General", "PixelSize", "1"));
  form.txtFocalLen = LoadedFieldText(*FindNumericField("txtFocalLen"),
                                     file.ReadString("General", "FocalLength", "1.0"));
  form.txtMessage = file.ReadString("General", "LockMessage", "");
  store.RegWriteValue(kAppKey, "Advanced", "Adv_TimeDelay",
                      file.ReadString("Advanced", "Adv_TimeDelay", "25"));
  store.RegWriteValue(kAppKey, "Advanced", "Adv_WindowResize",
                      file.ReadString("Advanced", "Adv_WindowResize", "0"));
  LoadTemplateUniverseToDialog(file, form);
  LoadGalaxyTypesFromTemplate(file, types);
  FillGalaxyTypeList(store, form, types, false);
  return {};
}

}  // namespace vortisma
