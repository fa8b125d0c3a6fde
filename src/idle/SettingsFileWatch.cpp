/*
 * Calls changed_ whenever a watched path reports a change, which may come from another file in the
 * folder. Each report also renews the set of watched paths through Rewatch.
 */
#include "idle/SettingsFileWatch.h"

#include <QFileSystemWatcher>
#include <QStringList>

#include <filesystem>

namespace vortisma {

SettingsFileWatch::SettingsFileWatch(std::string file, std::function<void()> changed)
    : file_(std::move(file)),
      changed_(std::move(changed)),
      watcher_(std::make_unique<QFileSystemWatcher>()) {
  const auto onChange = [this](const QString&) {
    // A file replaced by renaming loses its watch with the old file, so the new one is watched
    // before changed_ runs.
    Rewatch();
    changed_();
  };
  QObject::connect(watcher_.get(), &QFileSystemWatcher::fileChanged, watcher_.get(), onChange);
  QObject::connect(watcher_.get(), &QFileSystemWatcher::directoryChanged, watcher_.get(), onChange);
  Rewatch();
}

SettingsFileWatch::~SettingsFileWatch() = default;

void SettingsFileWatch::Rewatch() {
  QStringList wanted;
  std::error_code error;
  const std::filesystem::path file(file_);
  if (std::filesystem::exists(file, error)) wanted << QString::fromStdString(file_);
  std::filesystem::path dir = file.parent_path();
  // For /a/b/c/file with only /a there, this climbs from /a/b/c to /a; when b appears, the next
  // Rewatch moves down to it.
  while (!dir.empty() && !std::filesystem::is_directory(dir, error) && dir != dir.parent_path()) {
    dir = dir.parent_path();
  }
  if (!dir.empty()) wanted << QString::fromStdString(dir.string());
  const QStringList watched = watcher_->files() + watcher_->directories();
  for (const QString& path : watched) {
    if (!wanted.contains(path)) watcher_->removePath(path);
  }
  for (const QString& path : wanted) {
    if (!watched.contains(path)) watcher_->addPath(path);
  }
}

}  // namespace vortisma
