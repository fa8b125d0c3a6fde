// What every mode that runs universes does first: Qt's application names (they name the
// settings file) and a fresh process's flags, run mode and lookup tables.
#pragma once
#include "screen/SaverContext.h"
#include "startup/InstallPaths.h"

namespace vortisma {

// The application and organisation names, once the Qt application object exists.
void SetApplicationNames();

// Clears the flags, decides RunMode and builds the tables: what every mode needs.
void PrepareProcess(SaverContext& ctx, const InstallPaths& paths);

}  // namespace vortisma
