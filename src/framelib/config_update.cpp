// Update files: a file UPDATE.INI dropped into the configuration folder changes the
// configuration at the next access and is archived as UPDATES/Update_nnn.INI.
#include "base/platform.h"
#include "base/text_file.h"
#include "base/text_utils.h"
#include "framelib/config_file.h"
#include "framelib/config_store.h"
#include "framelib/config_store_internal.h"
#include "framelib/environment.h"
#include "framelib/file_functions.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int kMaxArchiveNumber = 999;

// An update file that could not be applied is reported once and then left alone until it is
// replaced, so that a broken or undeletable file neither floods the operator with messages
// nor is applied twice.
struct RefusedUpdate {
  bool active = false;
  QDateTime modified;
  qint64 size = 0;
};

RefusedUpdate& refusedUpdate() {
  static RefusedUpdate refused;
  return refused;
}

bool isRefused(const QFileInfo& file) {
  const RefusedUpdate& r = refusedUpdate();
  return r.active && r.modified == file.lastModified() && r.size == file.size();
}

void refuse(const QFileInfo& file) {
  refusedUpdate() = RefusedUpdate{true, file.lastModified(), file.size()};
  configstore::reportUpdateFailure();
}

QString configPath(const QString& name) {
  return Env().Configpath + PathSeparator() + name;
}

// The smallest free archive name Update_001.INI ... Update_999.INI; empty when all are taken.
QString freeArchiveName(const QString& folder) {
  for (int n = 1; n <= kMaxArchiveNumber; ++n) {
    const QString name = folder + PathSeparator() + QStringLiteral("Update_") + IntToStrZero(n, 3) +
                         QStringLiteral(".INI");
    if (!QFileInfo::exists(name)) {
      return name;
    }
  }
  return {};
}

// "DEL_KEY section,key": the section before the comma (at least one character), the key after.
bool splitSectionAndKey(const QString& text, QString& section, QString& key) {
  const qsizetype comma = text.indexOf(QLatin1Char(','));
  if (comma < 1) {
    return false;
  }
  section = TrimText(text.left(comma));
  key = TrimText(text.mid(comma + 1));
  return true;
}

// A key that the file can hold as a key: one holding "=" would read back as a shorter key with
// another value, one starting with ";" or "[" as a note or a section.
bool isStorableKey(const QString& key) {
  return !key.isEmpty() && !key.contains(QLatin1Char('=')) && !key.startsWith(QLatin1Char(';')) &&
         !key.startsWith(QLatin1Char('['));
}

void applyLine(ConfigFile& config, const QString& rawLine, QString& currentSection) {
  QString line = TrimText(rawLine);
  if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1String("//"))) {
    return;
  }
  const qsizetype comment = line.indexOf(QLatin1String("//"));
  if (comment >= 0) {
    line = line.left(comment);
  }
  if (StartsWithAscii(line, QStringLiteral("DEL_SECTION"))) {
    config.removeSection(TrimText(line.mid(12)));
    return;
  }
  if (StartsWithAscii(line, QStringLiteral("DEL_KEY"))) {
    QString section;
    QString key;
    if (splitSectionAndKey(TrimText(line.mid(8)), section, key)) {
      config.removeKey(section, key);
    }
    return;
  }
  if (StartsWithAscii(line, QStringLiteral("REN_KEY"))) {
    QString section;
    QString keys;
    QString oldKey;
    QString newKey;
    if (splitSectionAndKey(TrimText(line.mid(8)), section, keys) &&
        splitSectionAndKey(keys, oldKey, newKey) && isStorableKey(newKey)) {
      const QString value = config.value(section, oldKey);
      config.removeKey(section, oldKey);
      config.setValue(section, newKey, value);
    }
    return;
  }
  if (line.startsWith(QLatin1Char('['))) {
    const qsizetype close = line.indexOf(QLatin1Char(']'));
    // Blanks inside the brackets are no part of the name, as in the configuration file itself:
    // "[ Betriebsart ]" updates BETRIEBSART instead of starting a section that the file
    // cannot hold.
    currentSection = close < 0 ? QString() : TrimText(line.mid(1, close - 1));
    return;
  }
  const qsizetype equals = line.indexOf(QLatin1Char('='));
  if (equals >= 1 && !currentSection.isEmpty()) {
    // The file cannot hold blanks around keys and values; trimmed here, a key written
    // "Key = 5" updates the existing Key instead of adding a second one.
    config.setValue(currentSection, TrimText(line.left(equals)), TrimText(line.mid(equals + 1)));
  }
}

// Archives, deletes and applies the update file. False (nothing changed) when any step fails.
bool applyUpdateFile(const QString& updateName) {
  const QString archiveFolder = configPath(QStringLiteral("UPDATES"));
  QDir().mkpath(archiveFolder);
  const QString archiveName = freeArchiveName(archiveFolder);
  if (archiveName.isEmpty() || !CopyFileExpanded(updateName, archiveName)) {
    return false;
  }
  // The lines come from the archived copy, which is the expanded form of a compressed file.
  QStringList lines;
  if (!readCp1252Lines(archiveName, &lines)) {
    return false;
  }
  if (!ForceDeleteFile(updateName)) {
    // Applied now, the file would be applied again at every access; it stays pending instead.
    QFile::remove(archiveName);
    return false;
  }
  if (!configstore::reload()) {
    return false;
  }
  ConfigFile& config = configstore::document();
  QString currentSection;
  for (const QString& line : lines) {
    applyLine(config, line, currentSection);
  }
  return configstore::flushNow(config);
}

}  // namespace

namespace configstore {

void resetUpdateState() {
  refusedUpdate() = RefusedUpdate{};
}

}  // namespace configstore

void IniApplyUpdate() {
  // The deletion's notices and the failure box wait for the operator while timers and other
  // handlers run; their configuration accesses must not start the same update a second time.
  static bool applying = false;
  if (!applying && !Env().Configpath.isEmpty()) {
    applying = true;
    const struct Done {
      ~Done() { applying = false; }
    } done;
    const QString updateName = configPath(QStringLiteral("UPDATE.INI"));
    const QFileInfo updateFile(updateName);
    if (updateFile.exists() && !isRefused(updateFile)) {
      if (applyUpdateFile(updateName)) {
        refusedUpdate() = RefusedUpdate{};
      } else if (QFileInfo::exists(updateName)) {
        refuse(QFileInfo(updateName));
      } else {
        configstore::reportUpdateFailure();
      }
    }
  }
  configstore::document();
}
