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

std::vector<std::string> WindowModulePaths(const std::string& programDir) {
  if (programDir.empty()) return {};
  const std::filesystem::path dir(programDir);
  return {(dir / kWindowModuleFile).string(),
          (dir / VORTISMA_REL_WINDOW_MODULE_DIR / kWindowModuleFile).lexically_normal().string()};
}

int RunWindowModule(int argc, char** argv) {
  std::string tried;
  for (const std::string& path : WindowModulePaths(ProgramDir())) {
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
    auto entry = reinterpret_cast<Entry>(dlsym(module, kWindowModuleEntry));
    if (entry == nullptr) {
      std::fprintf(stderr, "vortisma: %s is not this program's window module\n", path.c_str());
      return 1;
    }
    return entry(argc, argv);
  }
  std::fprintf(stderr, "vortisma: cannot find the window module (%s)\n",
               tried.empty() ? "the program's folder is unknown" : tried.c_str());
  return 1;
}

}  // namespace vortisma
