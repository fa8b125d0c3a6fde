#include "startup/WindowModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace vortisma {

namespace {

// The real folder of the running program (a link to it, such as the hack link in the hacks
// directory, resolved).
std::string ProgramDir() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return self.parent_path().string();
}

}  // namespace

std::vector<std::string> ModulePaths(const std::string& programDir, const char* file) {
  if (programDir.empty()) return {};
  const std::filesystem::path dir(programDir);
  return {(dir / file).string(),
          (dir / VORTISMA_REL_WINDOW_MODULE_DIR / file).lexically_normal().string()};
}

int RunModule(const char* what, const char* file, const char* entryName, int argc, char** argv) {
  std::string tried;
  for (const std::string& path : ModulePaths(ProgramDir(), file)) {
    if (access(path.c_str(), F_OK) != 0) {
      tried += (tried.empty() ? "" : ", ") + path;
      continue;
    }
    // Never closed: the module's code runs until the process ends.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      std::fprintf(stderr, "vortisma: cannot load %s: %s\n", path.c_str(), dlerror());
      return 1;
    }
    using Entry = int (*)(int, char**);
    auto entry = reinterpret_cast<Entry>(dlsym(module, entryName));
    if (entry == nullptr) {
      std::fprintf(stderr, "vortisma: %s is not this program's %s module\n", path.c_str(), what);
      return 1;
    }
    return entry(argc, argv);
  }
  std::fprintf(stderr, "vortisma: cannot find the %s module (%s)\n", what,
               tried.empty() ? "the program's folder is unknown" : tried.c_str());
  return 1;
}

}  // namespace vortisma
