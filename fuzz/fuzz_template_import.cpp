// A template imported into an in-memory store, and opened into the dialog's model: whatever
// the file holds, an import either changes nothing (and says why) or leaves values the
// store's rules take, and galaxy types within their ranges.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

#include "FuzzCheck.h"
#include "dialogs/model/TemplateDialog.h"
#include "settings/GalaxyTypeTable.h"
#include "settings/IniAccess.h"
#include "settings/TemplateFile.h"
#include "support/MemorySettingsBackend.h"

using namespace vortisma;

namespace {

// The name is built once and holds the process id, so fuzzing processes that run side by side do
// not overwrite each other's file.
const std::string& FileName() {
  static const std::string name = [] {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp != nullptr ? tmp : "/tmp") + "/vortisma-fuzz-template-" +
           std::to_string(::getpid()) + ".vtm";
  }();
  return name;
}

// Clamping a copy must change nothing if the values are in range. The comparison goes field by
// field through the text form, so a failure means that clamping altered what a field would be
// written as.
void CheckInRange(const GalaxyTypes& types) {
  for (const GalaxyType& type : types) {
    GalaxyType clamped = type;
    ClampGalaxyType(clamped);
    for (const auto& field : GalaxyTypeFields()) {
      FUZZ_CHECK(FieldText(field, clamped) == FieldText(field, type));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  {
    // The enclosing block closes the stream, which puts the bytes in the file before
    // ImportTemplate opens it.
    std::ofstream out(FileName(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  testing::MemorySettingsBackend backend;
  // This one value makes a failed import visible: afterwards the store must still hold one value
  // and have given one message.
  backend.Set("Universe", "Universe_Stars", "1234");
  SettingsStore store(backend);
  GalaxyTypes types{};
  const bool imported = ImportTemplate(store, types, FileName());
  if (!imported) {
    FUZZ_CHECK(backend.values.size() == 1 && backend.told.size() == 1);
  } else {
    FUZZ_CHECK(backend.told.empty());
    for (const auto& [key, value] : backend.values) FUZZ_CHECK(value.size() <= kIniLongestValue);
    CheckInRange(types);
    // Types read back from the store have to be in range as well, not only those the import filled
    // in directly.
    GalaxyTypes reloaded{};
    LoadGalaxyTypes(store, reloaded);
    CheckInRange(reloaded);
  }

  PropertiesModel form;
  GalaxyTypes dialogTypes{};
  const FileOutcome opened = LoadTemplateToDialog(store, form, dialogTypes, FileName());
  // Both ways of reading the file must agree on whether it is usable.
  FUZZ_CHECK(static_cast<bool>(opened) == imported);
  if (opened) CheckInRange(dialogTypes);
  return 0;
}
