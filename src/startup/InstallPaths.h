// Where this copy of the program counts as installed: the bindir and the xscreensaver hacks
// directory this build was configured for, or those of the prefix it was installed into
// later (cmake --install --prefix), recognised by the hack link the install puts beside it.
#pragma once
#include <string>

namespace vortisma {

struct InstallPaths {
  std::string programDir;
  std::string windowsDir = VORTISMA_INSTALLED_BINDIR;
  std::string systemDir = VORTISMA_HACKS_DIR;
  // The install directory asked for: the program directory (true) or the hacks directory.
  const std::string& GetSystemPath(bool windowsDirectory) const {
    return windowsDirectory ? windowsDir : systemDir;
  }
};

// The install paths of a program in programDir (its real folder, links resolved): the
// configured ones, unless programDir is the bindir of a prefix that also holds the hack link
// "<prefix>/<hacks dir>/vortisma"; then that prefix's.
InstallPaths DiscoverInstallPaths(const std::string& programDir);

}  // namespace vortisma
