/*
 * Decides, from the program folder and one directory entry on disk, whether the configured install
 * directories stand or those of another prefix replace them.
 */
#include "startup/InstallPaths.h"

#include <sys/stat.h>

#include <string_view>

namespace vortisma {

InstallPaths DiscoverInstallPaths(const std::string& programDir) {
  InstallPaths paths;
  paths.programDir = programDir;
  const std::string_view bindir = VORTISMA_REL_BINDIR;  // "bin"
  const std::string suffix = "/" + std::string(bindir);
  // The prefix must not be empty: "/opt/v/bin" gives "/opt/v", while "/bin" keeps the configured
  // directories.
  if (programDir.size() <= suffix.size() ||
      programDir.compare(programDir.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return paths;
  }
  const std::string prefix = programDir.substr(0, programDir.size() - suffix.size());
  const std::string hacks = prefix + "/" + VORTISMA_REL_HACKSDIR;
  struct stat st {};
  // lstat looks at the link itself, so a link whose target is gone still counts.
  if (lstat((hacks + "/vortisma").c_str(), &st) == 0) {
    paths.windowsDir = programDir;
    paths.systemDir = hacks;
  }
  return paths;
}

}  // namespace vortisma
