/*
 * Copies the Properties dialog's model to and from a template file. Saving first loads the
 * existing file, then sets the dialog's keys in it and writes it back; the two advanced values
 * come from the store and the galaxy types from their own array, not from the model. Loading
 * checks the file before it touches the model, the store or the types. Both directions walk the
 * same UniverseControls table, which keeps each text member paired with its key.
 */
#include "dialogs/model/TemplateDialog.h"

#include "common/General.h"
#include "dialogs/model/LoadedFieldText.h"
#include "settings/IniAccess.h"
#include "settings/NumberText.h"
#include "settings/TemplateFile.h"
#include "settings/UniverseSettingsTable.h"

namespace vortisma {

namespace {

constexpr std::string_view kVisitValue = "Universe_GVisit";
constexpr std::string_view kProfileValue = "Universe_Profile";

// Searches the settings table by stored name, so a key absent from a template gets the table's
// default text; a name the table lacks gives "0".
std::string DefaultUniverseText(std::string_view value) {
  for (const auto& field : UniverseSettingsFields()) {
    if (field.name == value) return DefaultTextOf(field);
  }
  return "0";
}

void SaveDialogUniverseToTemplate(IniFile& file, const PropertiesModel& form) {
  for (const auto& c : UniverseControls()) {
    // The text goes through LeadingNumber rather than being stored as typed, and a result that
    // FormatDouble has no text for is written as "0".
    file.Set(kUniverseSection, c.value,
             FormatDouble(LeadingNumber(form.universe.*c.text)).value_or("0"));
    // The visit flag has no entry in the control table, so it is written straight after GCCtrl; in
    // a new file, where keys are appended, this fixes its place.
    if (c.text == &UniverseTexts::GCCtrl) file.Set(kUniverseSection, kVisitValue, form.GVisit ? "1" : "0");
  }
  file.Set(kUniverseSection, kProfileValue, FormatInteger(form.UniverseProfile));
}

void LoadTemplateUniverseToDialog(const IniReader& file, PropertiesModel& form) {
  for (const auto& c : UniverseControls()) {
    form.universe.*c.text =
        LoadedFieldText(*FindNumericField("txtUni", c.index),
                        file.ReadString(kUniverseSection, c.value, DefaultUniverseText(c.value)));
  }
  // Only the exact text "1" ticks the box; "True" loads as unticked.
  form.GVisit = file.ReadString(kUniverseSection, kVisitValue, DefaultUniverseText(kVisitValue)) == "1";
  // A profile that does not convert to a 16-bit number leaves the form's current one in place.
  if (const auto profile =
          NumericToInt16(file.ReadString(kUniverseSection, kProfileValue, DefaultUniverseText(kProfileValue)))) {
    form.UniverseProfile = ProfileListIndex(*profile);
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
  // These three texts lose only their outer spaces, unlike the universe fields, which are
  // rewritten as numbers.
  file.Set("General", "PixelSize", TrimSpaces(form.PixelSize));
  file.Set("General", "FocalLength", TrimSpaces(form.FocalLength));
  file.Set("General", "LockMessage", TrimSpaces(form.LockMessage));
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
  // This check has to stay ahead of every assignment and store write below: OpenTemplate passes
  // the store and types straight through and relies on a failure leaving them unchanged.
  if (std::string problem = TemplateProblem(file); !problem.empty()) {
    return FileOutcome::Failed(std::move(problem));
  }
  // The fields show what the animation will make of the template's numbers.
  form.PixelSize = LoadedFieldText(*FindNumericField("txtPixelSize"),
                                      file.ReadString("General", "PixelSize", "1"));
  form.FocalLength = LoadedFieldText(*FindNumericField("txtFocalLen"),
                                     file.ReadString("General", "FocalLength", "1.0"));
  form.LockMessage = file.ReadString("General", "LockMessage", "");
  store.RegWriteValue(kAppKey, "Advanced", "Adv_TimeDelay",
                      file.ReadString("Advanced", "Adv_TimeDelay", "25"));
  store.RegWriteValue(kAppKey, "Advanced", "Adv_WindowResize",
                      file.ReadString("Advanced", "Adv_WindowResize", "0"));
  LoadTemplateUniverseToDialog(file, form);
  LoadGalaxyTypesFromTemplate(file, types);
  FillGalaxyTypeList(store, form, types, false);
  return {};
}

FileOutcome OpenTemplate(SettingsStore& store, PropertiesModel& form, GalaxyTypes& types,
                         const std::string& fileName) {
  // Starting from a copy of the form, not an empty model, keeps values the template does not
  // supply, such as a profile that fails to convert.
  PropertiesModel opened = form;
  FileOutcome loaded = LoadTemplateToDialog(store, opened, types, fileName);
  if (!loaded) return loaded;
  opened.templateFile = fileName;
  form = std::move(opened);
  return loaded;
}

FileOutcome SaveTemplate(SettingsStore& store, PropertiesModel& form, GalaxyTypes& types,
                         const std::string& fileName) {
  form.templateFile = fileName;
  return SaveDialogToTemplate(store, form, types, fileName);
}

}  // namespace vortisma
