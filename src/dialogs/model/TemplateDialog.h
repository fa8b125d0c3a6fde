// Templates and the Properties dialog: saving the dialog's whole state (with the advanced
// values from the store and the galaxy types) to a template, and loading one into it; the
// File menu's commands on the model, which remember the template last opened or saved.
#pragma once
#include <string>

#include "dialogs/model/PropertiesModel.h"
#include "platform/IniFile.h"
#include "settings/GalaxyType.h"
#include "settings/SettingsStore.h"

namespace vortisma {

// Writes the template in one go: "Admin", "General", "Advanced", "Universe" and the 16
// galaxy sections (the types are clamped first, in memory too). Keys already in the file are
// replaced in place, others appended, unknown ones kept. Fails, with the reason, when the
// file could not be read or written; it is then left as it was.
FileOutcome SaveDialogToTemplate(SettingsStore& store, const PropertiesModel& form, GalaxyTypes& types,
                          const std::string& fileName);

// Loads the template into the dialog and the galaxy types; its frame delay and window mode
// go straight to the store. A file that cannot be used as a template (TemplateProblem)
// changes nothing and fails with the reason.
FileOutcome LoadTemplateToDialog(SettingsStore& store, PropertiesModel& form, GalaxyTypes& types,
                          const std::string& fileName);

// Open Template: the template loaded into the model, which then names it as its template;
// a failure changes nothing.
FileOutcome OpenTemplate(SettingsStore& store, PropertiesModel& form, GalaxyTypes& types,
                         const std::string& fileName);

// Save Template (As): the model saved to the file, which it names as its template from now
// on, whether or not the save succeeds.
FileOutcome SaveTemplate(SettingsStore& store, PropertiesModel& form, GalaxyTypes& types,
                         const std::string& fileName);

}  // namespace vortisma
