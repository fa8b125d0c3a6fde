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
//
// The user hears of every problem with their settings, once for each, through Show: a save
// that failed (with the reason; the file keeps what it held), and a file that held something
// the program could not use (it did not parse, or a value was too long or not a number).
// Such a file is copied to "<file>.bak-<date>-<time>" before the first write replaces what
// could not be used, and the message says where the copy went.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SettingsBackend.h"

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

  void NoteRejected(std::string_view appKey, std::string_view section,
                    std::string_view name) override;
  void Tell(std::string_view message) override;

  // How a message reaches the user. By default a line on standard error (the modes with
  // windows show a message box besides).
  std::function<void(const std::string&)> Show = &QtSettingsBackend::ShowMessage;
  static void ShowMessage(const std::string& message);

  // The file that holds an application key's settings.
  static std::string FileName(std::string_view appKey);

 private:
  struct Files;
  struct Batch;
  std::unique_ptr<Files> files_;
  std::unique_ptr<Batch> batch_;
  int batchDepth_ = 0;

  // What the backend knows of one file beyond its values.
  struct Condition;
  Condition& ConditionOf(std::string_view appKey);
  // Keeps a copy of the file when the written keys would replace something that could not
  // be used; false when that copy could not be made (the write must not go ahead).
  bool KeepDamagedCopy(std::string_view appKey, bool damaged, const std::vector<std::string>& keys);
  // Records how a write went and tells the user of a failure (once until a write works).
  bool Outcome(std::string_view appKey, bool stored, const std::vector<std::string>& keys);
  std::map<std::string, std::unique_ptr<Condition>, std::less<>> conditions_;
};

}  // namespace vortisma
