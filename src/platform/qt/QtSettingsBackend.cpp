#include "platform/qt/QtSettingsBackend.h"

#include <functional>
#include <map>

#include <sys/stat.h>

#include <QFile>
#include <QMap>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vortisma {
namespace {

constexpr char kOrganization[] = "Mirandel";

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The user's file of the application key, as QSettings places it.
QString SettingsFileName(std::string_view appKey) {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, kOrganization,
                   ToQString(appKey))
      .fileName();
}

// "Universe\Galaxy3" and "Galaxy_Radius" give the key "Universe/Galaxy3/Galaxy_Radius".
QString KeyPath(std::string_view section, std::string_view name) {
  QString path;
  for (const QString& part : ToQString(section).split(u'\\', Qt::SkipEmptyParts)) {
    path += part;
    path += u'/';
  }
  return path + ToQString(name);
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
  settings.setValue(key, ToQString(text));
}

// Syncs the pending values to disk; on failure restores the replaced ones in memory.
bool Commit(QSettings& settings, const UndoMap& undo) {
  const FileIdentity before = IdentityOf(settings.fileName());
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

}  // namespace

// QSettings parses a file once and shares the result among all objects open on it, but
// forgets it when the last one closes if the file holds more than about 360 keys, as ours
// does. The backend therefore keeps one object open per file for reading (synced before
// each read, so changes by other processes show) and opens a fresh one for each write, so
// that the write's status is its own. Files are opened by name, which leaves out the
// system-wide fallback files the program never uses.
struct QtSettingsBackend::Files {
  std::map<std::string, std::unique_ptr<QSettings>, std::less<>> readers;

  QSettings& Reader(std::string_view appKey) {
    auto it = readers.find(appKey);
    if (it == readers.end()) {
      it = readers
               .emplace(std::string(appKey), std::make_unique<QSettings>(
                                                 SettingsFileName(appKey),
                                                 QSettings::NativeFormat))
               .first;
    }
    return *it->second;
  }
  std::unique_ptr<QSettings> OpenForWriting(std::string_view appKey) {
    return std::make_unique<QSettings>(Reader(appKey).fileName(), QSettings::NativeFormat);
  }
};

struct QtSettingsBackend::Batch {
  std::string appKey;  // the file the batch holds back writes for (set by its first write)
  std::unique_ptr<QSettings> settings;
  UndoMap undo;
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
  QSettings& reader = files_->Reader(appKey);
  reader.sync();  // rereads the file when another process has changed it
  return ValueText(reader.value(StoredKey(reader, path)));
}

bool QtSettingsBackend::Write(std::string_view appKey, std::string_view section,
                              std::string_view name, std::string_view text) {
  if (batch_) {
    if (!batch_->settings) {
      batch_->appKey = std::string(appKey);
      batch_->settings = files_->OpenForWriting(appKey);
    }
    if (batch_->appKey == appKey) {
      SetValue(*batch_->settings, section, name, text, batch_->undo);
      return true;
    }
  }
  const auto settings = files_->OpenForWriting(appKey);
  UndoMap undo;
  SetValue(*settings, section, name, text, undo);
  return Commit(*settings, undo);
}

void QtSettingsBackend::BeginBatch() {
  if (batchDepth_++ == 0) batch_ = std::make_unique<Batch>();
}

bool QtSettingsBackend::EndBatch() {
  if (batchDepth_ == 0) return true;
  if (--batchDepth_ > 0) return true;
  const std::unique_ptr<Batch> batch = std::move(batch_);
  if (!batch->settings) return true;
  return Commit(*batch->settings, batch->undo);
}

std::string QtSettingsBackend::FileName(std::string_view appKey) {
  return SettingsFileName(appKey).toStdString();
}

}  // namespace vortisma
