#include "platform/qt/QtSettingsBackend.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <QVariant>

#include "platform/qt/QtText.h"

namespace vortisma {
namespace {

constexpr char kOrganization[] = "Mirandel";

// The user's file of the application key, as QSettings places it. (A QSettings object syncs
// as it opens, which stores what other objects on the file hold back: the backend asks once
// per file, before it has written anything.)
QString SettingsFileName(std::string_view appKey) {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, kOrganization,
                   FromUtf8(appKey))
      .fileName();
}

// "Universe\Galaxy3" and "Galaxy_Radius" give the key "Universe/Galaxy3/Galaxy_Radius".
QString KeyPath(std::string_view section, std::string_view name) {
  QString path;
  for (const QString& part : FromUtf8(section).split(u'\\', Qt::SkipEmptyParts)) {
    path += part;
    path += u'/';
  }
  return path + FromUtf8(name);
}

// The key as the file holds it when it holds it in another case, else the key itself.
QString StoredKey(const QSettings& settings, const QString& path) {
  if (settings.contains(path)) return path;
  const QStringList keys = settings.allKeys();
  for (const QString& key : keys) {
    if (key.compare(path, Qt::CaseInsensitive) == 0) return key;
  }
  return path;
}

std::optional<std::string> ValueText(const QVariant& value) {
  if (!value.isValid()) return std::nullopt;
  if (value.typeId() == QMetaType::QStringList || value.typeId() == QMetaType::QVariantList) {
    QStringList items;
    for (const QVariant& item : value.toList()) items << item.toString();
    return items.join(QStringLiteral(", ")).toStdString();
  }
  if (!value.canConvert<QString>()) return std::nullopt;
  return value.toString().toStdString();
}

// What identifies the file on disk: a successful sync replaces it by a new file.
struct FileIdentity {
  bool exists = false;
  ino_t inode = 0;
  long long size = 0;
  long long mtimeNs = 0;
  bool operator==(const FileIdentity&) const = default;
};

FileIdentity IdentityOf(const QString& fileName) {
  struct stat st {};
  if (stat(QFile::encodeName(fileName).constData(), &st) != 0) return {};
  return {true, st.st_ino, static_cast<long long>(st.st_size),
          static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

// The values a write replaced, so that a failed sync can put them back in memory (QSettings
// keeps unsaved values in a cache shared by every object on the same file).
using UndoMap = QMap<QString, QVariant>;

void SetValue(QSettings& settings, std::string_view section, std::string_view name,
              std::string_view text, UndoMap& undo) {
  const QString key = StoredKey(settings, KeyPath(section, name));
  if (!undo.contains(key)) undo.insert(key, settings.value(key));
  settings.setValue(key, FromUtf8(text));
}

// A writer locks the file with "<file>.lock", which it creates empty and fills with its
// process id at once; a lock whose writer died in between (killed at that moment) stays empty,
// and since it names no process that could be found dead, the next writer would wait until
// the lock is half a minute old, and the program with it (a host's SIGTERM included). An
// empty lock older than a second was left that way: it goes.
constexpr int64_t kAbandonedLockAgeMs = 1000;

void RemoveAbandonedLock(const QString& fileName) {
  const QByteArray lock = QFile::encodeName(fileName + QStringLiteral(".lock"));
  struct stat st {};
  if (lstat(lock.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != 0) return;
  struct timespec now {};
  clock_gettime(CLOCK_REALTIME, &now);
  const int64_t ageMs = (static_cast<int64_t>(now.tv_sec) - st.st_mtim.tv_sec) * 1000 +
                        (now.tv_nsec - st.st_mtim.tv_nsec) / 1000000;
  if (ageMs > kAbandonedLockAgeMs) ::unlink(lock.constData());
}

// Syncs the pending values to disk; on failure restores the replaced ones in memory.
bool Commit(QSettings& settings, const UndoMap& undo) {
  const FileIdentity before = IdentityOf(settings.fileName());
  RemoveAbandonedLock(settings.fileName());
  settings.sync();
  bool stored = settings.status() == QSettings::NoError;
  if (settings.status() == QSettings::FormatError) {
    // A damaged file reports its format error for the object's whole life, which would hide
    // the outcome of the sync; a stored sync has replaced the file.
    const FileIdentity after = IdentityOf(settings.fileName());
    stored = after.exists && !(after == before);
  }
  if (!stored) {
    for (auto it = undo.constBegin(); it != undo.constEnd(); ++it) {
      if (it.value().isValid()) {
        settings.setValue(it.key(), it.value());
      } else {
        settings.remove(it.key());
      }
    }
  }
  return stored;
}

std::string Lower(const QString& key) { return key.toLower().toStdString(); }

// Why a write into the file fails, found by trying what a save does: make the folder, create
// a file beside the settings and write into it. Empty when all of that works.
std::string WriteProblem(const QString& fileName) {
  const QFileInfo info(fileName);
  if (info.exists() && !info.isFile()) return "a folder or another non-file is in its place";
  if (info.exists() && !info.isWritable()) return "the file is read-only";
  const QByteArray folder = QFile::encodeName(info.absolutePath());
  if (!QDir().mkpath(info.absolutePath())) {
    struct stat st {};
    if (::stat(folder.constData(), &st) == 0 && !S_ISDIR(st.st_mode)) {
      return "a file is in the place of its folder";
    }
    return "its folder cannot be created";
  }
  QByteArray probe = folder + "/.vortisma-write-test-XXXXXX";
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return std::strerror(errno);
  const std::string block(65536, '\n');
  int error = 0;
  if (::write(fd, block.data(), block.size()) != static_cast<ssize_t>(block.size()) ||
      ::fsync(fd) != 0) {
    error = errno != 0 ? errno : ENOSPC;
  }
  ::close(fd);
  ::unlink(probe.constData());
  return error != 0 ? std::strerror(error) : std::string();
}

// "<file>.bak-<yyyymmdd>-<hhmmss>", with "-2", "-3"... when one of that second exists.
QString BackupName(const QString& fileName) {
  const std::time_t now = std::time(nullptr);
  std::tm local {};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const QString base = fileName + QStringLiteral(".bak-") + QString::fromLatin1(stamp);
  QString name = base;
  for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n) {
    name = base + QLatin1Char('-') + QString::number(n);
  }
  return name;
}

// QSettings finds a file that begins with a UTF-8 byte-order mark and a section header damaged:
// it reads every value, but takes the mark for a line of its own that it cannot read. Such a
// file is damaged only when what follows the mark does not parse either.
bool DamagedBeyondByteOrderMark(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return true;
  const QByteArray text = file.readAll();
  if (!text.startsWith("\xef\xbb\xbf")) return true;
  QTemporaryFile rest;
  if (!rest.open() || rest.write(text.mid(3)) != text.size() - 3 || !rest.flush()) return true;
  QSettings parsed(rest.fileName(), QSettings::IniFormat);
  parsed.allKeys();  // parses every section
  return parsed.status() == QSettings::FormatError;
}

}  // namespace

// QSettings parses a file once and shares the result among all objects open on it, but
// forgets it when the last one closes if the file holds more than about 360 keys, as ours
// does. The backend therefore keeps one object open per file for reading (synced before
// each read, so changes by other processes show) and opens a fresh one for each write, so
// that the write's status is its own. Files are opened by name, which leaves out the
// system-wide fallback files the program never uses.
struct QtSettingsBackend::Files {
  struct Reader {
    std::unique_ptr<QSettings> settings;
    FileIdentity identity;  // the file as the reader last parsed it
    bool damaged = false;   // it did not parse
    // Whether the file, as it was when last asked, is damaged beyond a byte-order mark.
    std::optional<bool> damagedBeyondMark;
    FileIdentity markChecked;
  };
  std::map<std::string, Reader, std::less<>> readers;
  std::map<std::string, QString, std::less<>> names;

  const QString& Name(std::string_view appKey) {
    auto it = names.find(appKey);
    if (it == names.end()) it = names.emplace(std::string(appKey), SettingsFileName(appKey)).first;
    return it->second;
  }

  // The reader of the file, synced. A reader reports a parse error for its whole life, so
  // one that found the file damaged (or marked) is replaced when the file has changed since.
  Reader& Synced(std::string_view appKey) {
    auto it = readers.find(appKey);
    if (it == readers.end()) it = readers.emplace(std::string(appKey), Reader{}).first;
    Reader& reader = it->second;
    const QString& fileName = Name(appKey);
    const FileIdentity now = IdentityOf(fileName);
    if (reader.settings && reader.settings->status() == QSettings::FormatError &&
        !(now == reader.identity)) {
      reader.settings.reset();
    }
    if (!reader.settings) {
      reader.settings = std::make_unique<QSettings>(fileName, QSettings::NativeFormat);
      reader.identity = FileIdentity{};
    }
    reader.settings->sync();  // rereads the file when another process has changed it
    if (!(now == reader.identity) || !reader.damaged) {
      reader.damaged = now.exists && reader.settings->status() == QSettings::FormatError;
      if (reader.damaged) {
        if (!reader.damagedBeyondMark || !(reader.markChecked == now)) {
          reader.damagedBeyondMark = DamagedBeyondByteOrderMark(fileName);
          reader.markChecked = now;
        }
        reader.damaged = *reader.damagedBeyondMark;
      }
      reader.identity = now;
    }
    return reader;
  }
  std::unique_ptr<QSettings> OpenForWriting(std::string_view appKey) {
    return std::make_unique<QSettings>(Name(appKey), QSettings::NativeFormat);
  }
};

struct QtSettingsBackend::Batch {
  std::string appKey;  // the file the batch holds back writes for (set by its first write)
  std::unique_ptr<QSettings> settings;
  UndoMap undo;
  std::vector<std::string> keys;  // the key paths written, lower case
  bool damaged = false;           // the file did not parse when the batch began writing
};

QtSettingsBackend::QtSettingsBackend() : files_(std::make_unique<Files>()) {}

QtSettingsBackend::~QtSettingsBackend() {
  if (batch_) {
    batchDepth_ = 1;
    EndBatch();
  }
}

std::optional<std::string> QtSettingsBackend::Read(std::string_view appKey,
                                                   std::string_view section,
                                                   std::string_view name) {
  const QString path = KeyPath(section, name);
  // A sync while a batch holds values back would store them, so reads inside a batch go
  // through the batch's object, unsynced.
  if (batch_ && batch_->settings && batch_->appKey == appKey) {
    return ValueText(batch_->settings->value(StoredKey(*batch_->settings, path)));
  }
  QSettings& reader = *files_->Synced(appKey).settings;
  return ValueText(reader.value(StoredKey(reader, path)));
}

bool QtSettingsBackend::Write(std::string_view appKey, std::string_view section,
                              std::string_view name, std::string_view text) {
  const std::string lowerKey = Lower(KeyPath(section, name));
  if (batch_) {
    if (!batch_->settings) {
      // Whether the file parses is asked before the batch holds anything back.
      batch_->damaged = files_->Synced(appKey).damaged;
      batch_->appKey = std::string(appKey);
      batch_->settings = files_->OpenForWriting(appKey);
    }
    if (batch_->appKey == appKey) {
      SetValue(*batch_->settings, section, name, text, batch_->undo);
      batch_->keys.push_back(lowerKey);
      return true;
    }
  }
  const std::vector<std::string> keys{lowerKey};
  if (!KeepDamagedCopy(appKey, files_->Synced(appKey).damaged, keys)) return false;
  const auto settings = files_->OpenForWriting(appKey);
  UndoMap undo;
  SetValue(*settings, section, name, text, undo);
  return Outcome(appKey, Commit(*settings, undo), keys);
}

void QtSettingsBackend::BeginBatch() {
  if (batchDepth_++ == 0) batch_ = std::make_unique<Batch>();
}

bool QtSettingsBackend::EndBatch() {
  if (batchDepth_ == 0) return true;
  if (--batchDepth_ > 0) return true;
  const std::unique_ptr<Batch> batch = std::move(batch_);
  if (!batch->settings) return true;
  if (!KeepDamagedCopy(batch->appKey, batch->damaged, batch->keys)) {
    // Nothing may replace the file: forget the batch's values.
    for (auto it = batch->undo.constBegin(); it != batch->undo.constEnd(); ++it) {
      if (it.value().isValid()) {
        batch->settings->setValue(it.key(), it.value());
      } else {
        batch->settings->remove(it.key());
      }
    }
    return false;
  }
  return Outcome(batch->appKey, Commit(*batch->settings, batch->undo), batch->keys);
}

struct QtSettingsBackend::Condition {
  std::set<std::string> rejected;  // key paths (lower case) whose stored text was unusable
  bool failing = false;            // the last write failed, and the user has been told
  bool copyKept = false;           // a copy of the file as it is below has been kept
  FileIdentity copiedFile;
};

QtSettingsBackend::Condition& QtSettingsBackend::ConditionOf(std::string_view appKey) {
  auto it = conditions_.find(appKey);
  if (it == conditions_.end()) {
    it = conditions_.emplace(std::string(appKey), std::make_unique<Condition>()).first;
  }
  return *it->second;
}

void QtSettingsBackend::NoteRejected(std::string_view appKey, std::string_view section,
                                     std::string_view name) {
  ConditionOf(appKey).rejected.insert(Lower(KeyPath(section, name)));
}

bool QtSettingsBackend::KeepDamagedCopy(std::string_view appKey, bool damaged,
                                        const std::vector<std::string>& keys) {
  Condition& condition = ConditionOf(appKey);
  std::vector<std::string> lost;
  for (const std::string& key : keys) {
    if (condition.rejected.count(key) > 0) lost.push_back(key);
  }
  if (!damaged && lost.empty()) return true;
  const QString fileName = files_->Name(appKey);
  if (!QFileInfo(fileName).isFile()) return true;  // nothing there to lose
  const FileIdentity now = IdentityOf(fileName);
  if (condition.copyKept && condition.copiedFile == now) return true;  // copied already

  std::string why;
  if (damaged) {
    why = "the file has lines that could not be read";
  } else {
    why = "the stored text of " + lost.front();
    if (lost.size() > 1) why += " and " + std::to_string(lost.size() - 1) + " more";
    why += " was too long or not a number";
  }
  const QString backup = BackupName(fileName);
  const std::string file = fileName.toStdString();
  if (!QFile::copy(fileName, backup)) {
    condition.failing = true;
    Tell("Vortisma did not save its settings: some of those in \"" + file + "\" could not be used (" +
         why + "), and no copy of the file could be kept as \"" + backup.toStdString() + "\" (" +
         WriteProblem(backup) + ").\nThe file is unchanged.");
    return false;
  }
  condition.copyKept = true;
  condition.copiedFile = now;
  for (const std::string& key : lost) condition.rejected.erase(key);
  Tell("Some of the settings in \"" + file + "\" could not be used: " + why +
       ".\nBefore saving over them, Vortisma kept a copy of the file as \"" +
       backup.toStdString() + "\".");
  return true;
}

bool QtSettingsBackend::Outcome(std::string_view appKey, bool stored,
                                const std::vector<std::string>& keys) {
  Condition& condition = ConditionOf(appKey);
  if (stored) {
    condition.failing = false;
    for (const std::string& key : keys) condition.rejected.erase(key);
    return true;
  }
  if (!condition.failing) {
    condition.failing = true;
    const QString fileName = files_->Name(appKey);
    std::string reason = WriteProblem(fileName);
    if (reason.empty()) reason = "the file could not be replaced";
    Tell("Vortisma could not save its settings to \"" + fileName.toStdString() + "\": " + reason +
         ".\nThe settings stored there before are unchanged.");
  }
  return false;
}

void QtSettingsBackend::Tell(std::string_view message) {
  if (Show) Show(std::string(message));
}

void QtSettingsBackend::ShowMessage(const std::string& message) {
  std::string line = message;
  for (char& c : line) {
    if (c == '\n') c = ' ';
  }
  std::fprintf(stderr, "vortisma: %s\n", line.c_str());
}

std::string QtSettingsBackend::FileName(std::string_view appKey) {
  return SettingsFileName(appKey).toStdString();
}

}  // namespace vortisma
