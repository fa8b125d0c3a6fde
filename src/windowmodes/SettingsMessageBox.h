// How the modes with windows tell the user of a problem with their settings: the line on
// standard error that every mode writes, and a message box over the active window (none once
// a termination signal has come: the program is ending).
#pragma once
#include <string>

namespace vortisma {

void ShowSettingsMessageBox(const std::string& message);

}  // namespace vortisma
