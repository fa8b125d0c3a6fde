// What a numeric field of the dialogs shows for a value it is loaded with, from the store or
// from a template: never a text the animation would read as something else. A number inside
// the field's bounds keeps its text; one outside them shows the nearer bound, which is what
// the animation and the field itself make of it; a text that is not a number shows the
// setting's default, which is what the animation uses instead.
#pragma once
#include <string>
#include <string_view>

#include "dialogs/model/NumericFieldTable.h"
#include "settings/SettingsStore.h"

namespace vortisma {

// The text the field shows for `loaded`. The value is judged as the store reads the field's
// setting (a 16-bit integer read gives 0 for a number beyond its range, and so the field shows
// what 0 becomes) and against the bounds the field is clamped to when it is left. A field that
// is not clamped when left keeps any number as it is.
std::string LoadedFieldText(const NumericFieldEntry& entry, std::string_view loaded);

// The field's stored setting (one with a section of its own: the display and advanced
// settings) read as text and shown as LoadedFieldText says. A stored text that is not a
// number is reported to the backend as rejected, so that a save that replaces it with the
// default first keeps a copy of the file.
std::string ReadFieldText(SettingsStore& store, const NumericFieldEntry& entry);

}  // namespace vortisma
