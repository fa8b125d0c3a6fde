// Where the settings live: named text values in sections under an application key.
// Sections may contain a backslash ("Universe\Galaxy3"), which nests them. The backend is
// also where the settings speak to the user: it says when they could not be kept.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace vortisma {

class SettingsBackend {
 public:
  virtual ~SettingsBackend() = default;
  // The stored text, or nothing when the key or the value does not exist or cannot be read.
  // Never creates anything.
  virtual std::optional<std::string> Read(std::string_view appKey, std::string_view section,
                                          std::string_view name) = 0;
  // Stores the text, creating the key path as needed; false when it could not be stored.
  virtual bool Write(std::string_view appKey, std::string_view section, std::string_view name,
                     std::string_view text) = 0;

  // A batch groups many writes into one durable update: between BeginBatch and the matching
  // EndBatch a backend may keep written values back (reads already see them) and store them
  // together at the end. Batches nest; the outermost end stores. EndBatch returns false when
  // the values could not be stored; a backend then keeps the values it had before the batch.
  // Backends that store every write at once need not do anything.
  virtual void BeginBatch() {}
  virtual bool EndBatch() { return true; }

  // The reader of a value found its stored text unusable (too long, or not a number where
  // one is needed) and used the default instead. A backend that keeps the user's file
  // keeps a copy of it before a write replaces that value.
  virtual void NoteRejected(std::string_view /*appKey*/, std::string_view /*section*/,
                            std::string_view /*name*/) {}

  // Tells the user about a problem with their settings that they must not miss: a save that
  // failed, a file kept aside, a template that could not be imported. The real store shows
  // a message; backends that have no user (tests, benchmarks) may keep it or drop it.
  virtual void Tell(std::string_view /*message*/) {}
};

// Runs a batch for the lifetime of a scope; End() ends it early and tells how it went.
class SettingsBatch {
 public:
  explicit SettingsBatch(SettingsBackend& backend) : backend_(backend) { backend_.BeginBatch(); }
  ~SettingsBatch() {
    if (!ended_) backend_.EndBatch();
  }
  SettingsBatch(const SettingsBatch&) = delete;
  SettingsBatch& operator=(const SettingsBatch&) = delete;

  bool End() {
    if (!ended_) {
      ended_ = true;
      stored_ = backend_.EndBatch();
    }
    return stored_;
  }

 private:
  SettingsBackend& backend_;
  bool ended_ = false;
  bool stored_ = false;
};

}  // namespace vortisma
