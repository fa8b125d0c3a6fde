// An INI file held in memory with the behaviour of Windows profile files: sections and keys
// matched without regard to case, values trimmed on reading, an existing key replaced in
// place, a missing key appended to its section, a missing section appended to the file.
// Lines it does not understand are kept as they are. A save writes the whole file once,
// atomically (a temporary file in the same folder, then a rename), so a failed save leaves
// the old file whole.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vortisma {

// The largest file the reader takes: 16 MiB.
inline constexpr std::size_t kIniLargestFile = 16 * 1024 * 1024;

// How reading or writing a file went: true when it worked; otherwise `reason` says why in
// words for the user ("it is a folder", "Permission denied").
struct FileOutcome {
  bool ok = true;
  bool missing = false;  // a load that found no file (it still counts as working)
  std::string reason;
  explicit operator bool() const { return ok; }
  static FileOutcome Failed(std::string why) { return {false, false, std::move(why)}; }
};

class IniFile {
 public:
  // Reads the file; LF and CRLF line ends (and a UTF-8 byte-order mark) are understood.
  // A missing file (a dangling link included) loads as an empty one and works, with
  // `missing` set, since a save may create it. It fails when the file exists but cannot be
  // read, is not a regular file (a folder, a FIFO, a device: its type is checked before it
  // is opened, and opening never waits) or is larger than 16 MiB: the object is then empty,
  // and saving it over that file would lose its contents.
  FileOutcome Load(const std::string& fileName);
  // Takes the text as the content of a file, as Load does.
  void Parse(std::string_view data);

  // The trimmed value of the key in the first section of that name; nothing when the
  // section or the key is missing. A line without "=" is not a key.
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;

  // Sets the key to the value as given (not trimmed; line breaks in it become spaces, so
  // the file keeps its lines).
  void Set(std::string_view section, std::string_view key, std::string_view value);

  // Writes the file. Existing lines keep their line ends, new ones end as the file's first
  // line does (LF in a new file). Fails when the
  // file could not be written; the file on disk is then unchanged.
  FileOutcome Save(const std::string& fileName) const;

  // The file's text as Save writes it.
  std::string Text() const;

 private:
  std::vector<std::string> lines_;  // without the "\n", with any "\r" before it
  std::string lineEnd_ = "\n";      // the end of lines the file gains
  bool byteOrderMark_ = false;
};

}  // namespace vortisma
