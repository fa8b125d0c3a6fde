// Tells when the settings file may have changed: inotify on the file and on its folder (the
// store replaces the file by renaming a new one into its place), or on the nearest folder that
// exists while the file and its folder do not.
#pragma once
#include <functional>
#include <memory>
#include <string>

class QFileSystemWatcher;

namespace vortisma {

class SettingsFileWatch {
 public:
  SettingsFileWatch(std::string file, std::function<void()> changed);
  ~SettingsFileWatch();

 private:
  void Rewatch();

  std::string file_;
  std::function<void()> changed_;
  std::unique_ptr<QFileSystemWatcher> watcher_;
};

}  // namespace vortisma
