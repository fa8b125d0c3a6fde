#include "platform/IniFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vortisma {
namespace {

constexpr off_t kLargestFile = static_cast<off_t>(kIniLargestFile);

// A line keeps its own carriage return (so that a save writes untouched lines back exactly as
// they were); reading treats it as blank like spaces and tabs.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// The name of a section header line ("[name]", the name between "[" and the last "]").
std::optional<std::string_view> SectionName(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  const auto close = line.rfind(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(line.substr(1, close - 1));
}

// The key of a "key=value" line.
std::optional<std::string_view> KeyName(std::string_view line) {
  if (SectionName(line)) return std::nullopt;
  const auto eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return Trim(line.substr(0, eq));
}

struct Range {
  std::size_t header;  // the section's header line
  std::size_t end;     // one past its last line
};

std::optional<Range> FindSection(const std::vector<std::string>& lines, std::string_view section) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto name = SectionName(lines[i]);
    if (!name || !EqualsNoCase(*name, section)) continue;
    std::size_t end = i + 1;
    while (end < lines.size() && !SectionName(lines[end])) ++end;
    return Range{i, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> FindKey(const std::vector<std::string>& lines, Range range,
                                   std::string_view key) {
  for (std::size_t i = range.header + 1; i < range.end; ++i) {
    const auto name = KeyName(lines[i]);
    if (name && EqualsNoCase(*name, key)) return i;
  }
  return std::nullopt;
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::string ErrorText(int error) { return std::strerror(error); }

// Why a file of this type cannot be read as an INI file; empty for a regular file.
std::string NotRegularReason(mode_t mode) {
  if (S_ISREG(mode)) return {};
  if (S_ISDIR(mode)) return "it is a folder, not a file";
  if (S_ISFIFO(mode)) return "it is a pipe (FIFO), not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
  if (S_ISSOCK(mode)) return "it is a socket, not a file";
  return "it is not a regular file";
}

std::string TooLargeReason() {
  return "it is larger than " + std::to_string(kIniLargestFile / (1024 * 1024)) + " MiB";
}

}  // namespace

FileOutcome IniFile::Load(const std::string& fileName) {
  lines_.clear();
  lineEnd_ = "\n";
  byteOrderMark_ = false;

  // The type first: opening a FIFO for reading would wait for a writer.
  struct stat st {};
  if (::stat(fileName.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {true, true, {}};
    return FileOutcome::Failed(ErrorText(errno));
  }
  if (std::string why = NotRegularReason(st.st_mode); !why.empty()) return FileOutcome::Failed(why);
  if (st.st_size > kLargestFile) return FileOutcome::Failed(TooLargeReason());

  // Non-blocking, in case the name was given to something else since the test above.
  const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return {true, true, {}};
    return FileOutcome::Failed(ErrorText(errno));
  }
  std::string data;
  FileOutcome outcome;
  if (::fstat(fd, &st) != 0) {
    outcome = FileOutcome::Failed(ErrorText(errno));
  } else if (std::string why = NotRegularReason(st.st_mode); !why.empty()) {
    outcome = FileOutcome::Failed(why);
  } else {
    char buf[65536];
    for (;;) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) outcome = FileOutcome::Failed(ErrorText(errno));
      if (n <= 0) break;
      data.append(buf, static_cast<std::size_t>(n));
      if (static_cast<off_t>(data.size()) > kLargestFile) {
        outcome = FileOutcome::Failed(TooLargeReason());
        break;
      }
    }
  }
  ::close(fd);
  if (!outcome) return outcome;

  Parse(data);
  return outcome;
}

void IniFile::Parse(std::string_view data) {
  lines_.clear();
  lineEnd_ = "\n";
  byteOrderMark_ = false;
  std::string_view rest = data;
  if (rest.starts_with("\xEF\xBB\xBF")) {
    byteOrderMark_ = true;
    rest.remove_prefix(3);
  }
  const auto firstBreak = rest.find('\n');
  if (firstBreak != std::string_view::npos && firstBreak > 0 && rest[firstBreak - 1] == '\r') {
    lineEnd_ = "\r\n";
  }
  while (!rest.empty()) {
    const auto br = rest.find('\n');
    lines_.emplace_back(rest.substr(0, br));
    if (br == std::string_view::npos) break;
    rest.remove_prefix(br + 1);
  }
}

std::optional<std::string> IniFile::Get(std::string_view section, std::string_view key) const {
  const auto range = FindSection(lines_, section);
  if (!range) return std::nullopt;
  const auto line = FindKey(lines_, *range, key);
  if (!line) return std::nullopt;
  const std::string_view text(lines_[*line]);
  return std::string(Trim(text.substr(text.find('=') + 1)));
}

void IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
  std::string clean(value);
  for (char& c : clean) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  // New lines end as the file's first line does.
  const std::string cr = lineEnd_ == "\r\n" ? "\r" : "";
  const auto range = FindSection(lines_, section);
  if (!range) {
    if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.push_back(cr);
    lines_.push_back("[" + std::string(section) + "]" + cr);
    lines_.push_back(std::string(key) + "=" + clean + cr);
    return;
  }
  if (const auto line = FindKey(lines_, *range, key)) {
    // Keep the key as the file spells it, and the line's end; only the value changes.
    std::string& text = lines_[*line];
    const std::string name(Trim(std::string_view(text).substr(0, text.find('='))));
    text = name + "=" + clean + (text.ends_with('\r') ? "\r" : "");
    return;
  }
  // After the section's last non-blank line, so blank lines before the next section stay.
  std::size_t at = range->end;
  while (at > range->header + 1 && Trim(lines_[at - 1]).empty()) --at;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                std::string(key) + "=" + clean + cr);
}

std::string IniFile::Text() const {
  std::string text = byteOrderMark_ ? "\xEF\xBB\xBF" : "";
  for (const auto& line : lines_) {
    text += line;
    text += '\n';
  }
  return text;
}

FileOutcome IniFile::Save(const std::string& fileName) const {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path target(fileName);
  // Write through a symbolic link to the file it names.
  if (fs::is_symlink(target, ec)) {
    const fs::path resolved = fs::canonical(target, ec);
    if (!ec) target = resolved;
  }
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";

  mode_t mode = 0;
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) {
    if (std::string why = NotRegularReason(st.st_mode); !why.empty()) return FileOutcome::Failed(why);
    mode = st.st_mode & 07777;
  } else if (errno != ENOENT) {
    return FileOutcome::Failed(ErrorText(errno));
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }

  std::string temp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return FileOutcome::Failed(ErrorText(errno));
  int error = 0;
  if (!WriteAll(fd, Text()) || ::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return FileOutcome::Failed(ErrorText(error));
  }
  // Make the rename itself durable.
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return {};
}

}  // namespace vortisma
