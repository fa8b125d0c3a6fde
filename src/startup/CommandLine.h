// Reading the command line: which mode it asks for, the preview window handle, and whether
// this copy of the program runs from an install directory.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vortisma {

enum class CommandKind {
  Preview,         // "/P <handle>"
  Saver,           // "/S"
  Configure,       // "/C"
  Password,        // "/A"
  ImportTemplate,  // a path ending ".VTM"
  Animation,       // anything else, an empty line included
};

// The command line as one text: the arguments joined by single spaces.
std::string JoinArguments(const std::vector<std::string>& args);

// The first matching test decides: the upper-cased first two characters "/P", "/S", "/C",
// "/A", then the upper-cased last four ".VTM". An absolute path ending ".vtm" whose third
// character is not a space or colon ("/srv/a.vtm") is a template, not a switch.
CommandKind ClassifyCommandLine(std::string_view cmd);

// The window handle of a preview command line: what follows "/P " ("/P 1234" -> "1234").
std::string PreviewWindowIdText(const std::string& cmd);

// 1 when the program's folder equals one of the install directories exactly, else 0.
int16_t InstalledRunMode(std::string_view programDir, std::string_view windowsDir,
                         std::string_view systemDir);

}  // namespace vortisma
