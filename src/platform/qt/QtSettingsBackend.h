// The settings backend of the real program: QSettings in its native format for the user,
// organisation "Mirandel" and the application key as application name. On Linux that is
// the file $XDG_CONFIG_HOME/Mirandel/<appKey>.conf (default ~/.config/...).
//
// Sections map to group paths ("Universe\Galaxy3" -> "Universe/Galaxy3"), every value is a
// string, and names are matched without regard to case. Reading never creates the file or
// its folder. Every write (or batch of writes) is synced to disk before it reports success;
// QSettings replaces the file atomically, so a failed write leaves the file as it was, and
// the value read afterwards is the one stored before. (QSettings cannot forget a failed
// change; the backend puts the old values back in its place, and QSettings tries to store
// those again at later syncs, which stores the values the file already holds, or at most
// creates an empty file where there was none.)
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "settings/SettingsBackend.h"

namespace vortisma {

class QtSettingsBackend final : public SettingsBackend {
 public:
  QtSettingsBackend();
  ~QtSettingsBackend() override;

  // A value the file holds as a list (a hand-edited "a, b" that QSettings splits at its
  // commas) reads as its items joined by ", ". A value of another kind that has no text
  // form, or a file that cannot be read, reads as missing.
  std::optional<std::string> Read(std::string_view appKey, std::string_view section,
                                  std::string_view name) override;
  bool Write(std::string_view appKey, std::string_view section, std::string_view name,
             std::string_view text) override;

  // Within a batch, the writes to one application key's file are kept in memory and synced
  // once at the outermost end; writes to other keys are stored at once.
  void BeginBatch() override;
  bool EndBatch() override;

  // The file that holds an application key's settings.
  static std::string FileName(std::string_view appKey);

 private:
  struct Files;
  struct Batch;
  std::unique_ptr<Files> files_;
  std::unique_ptr<Batch> batch_;
  int batchDepth_ = 0;
};

}  // namespace vortisma
