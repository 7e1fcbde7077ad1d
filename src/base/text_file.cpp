/*
 * Reads and writes whole text files in Windows-1252. Read text can be split into lines, and lines
 * are joined with CR LF for writing. Writes go through QSaveFile, so the target changes only on
 * commit. removeStaleWriteTemporaries deletes leftover copies named target plus a dot and a
 * six-letter suffix.
 */
#include "base/text_file.h"

#include "base/cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

bool readCp1252File(const QString& path, QString* text) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return false;
  }
  const QByteArray bytes = file.readAll();
  // A read error after a successful open still fails, and *text is then left untouched rather than
  // filled with part of the file.
  if (file.error() != QFileDevice::NoError) {
    return false;
  }
  *text = fromCp1252(bytes);
  return true;
}

bool readCp1252Lines(const QString& path, QStringList* lines) {
  QString text;
  if (!readCp1252File(path, &text)) {
    return false;
  }
  lines->clear();
  qsizetype start = 0;
  const qsizetype size = text.size();
  qsizetype i = 0;
  while (i < size) {
    const QChar ch = text.at(i);
    if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
      lines->append(text.mid(start, i - start));
      // CR LF counts as one line end; skipping the LF keeps it from closing an empty extra line,
      // so "a\r\nb" gives "a" and "b".
      if (ch == QLatin1Char('\r') && i + 1 < size && text.at(i + 1) == QLatin1Char('\n')) {
        ++i;
      }
      start = i + 1;
    }
    ++i;
  }
  // Text after the last line end forms a final line. Text that ends in a line end adds nothing,
  // and an empty file gives no lines.
  if (start < size) {
    lines->append(text.mid(start));
  }
  return true;
}

bool writeCp1252FileAtomic(const QString& path, const QString& text) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    return false;
  }
  const QByteArray bytes = toCp1252(text);
  // A short write cancels, which discards the temporary copy and leaves the target as it was.
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

bool writeCp1252LinesAtomic(const QString& path, const QStringList& lines) {
  QString text;
  for (const QString& line : lines) {
    text += line;
    text += QLatin1String("\r\n");
  }
  return writeCp1252FileAtomic(path, text);
}

namespace {

// Six ASCII letters mixing upper and lower case: the form of a temporary copy's suffix.
bool isTemporarySuffix(QStringView suffix) {
  constexpr qsizetype kLength = 6;
  if (suffix.size() != kLength) {
    return false;
  }
  bool upper = false;
  bool lower = false;
  for (const QChar ch : suffix) {
    const char16_t u = ch.unicode();
    // Example: "aBcDeF" passes; "backup" and "BACKUP" fail because they lack one case, and
    // "aBc1eF" fails on the digit.
    upper = upper || (u >= u'A' && u <= u'Z');
    lower = lower || (u >= u'a' && u <= u'z');
    if (!(u >= u'A' && u <= u'Z') && !(u >= u'a' && u <= u'z')) {
      return false;
    }
  }
  return upper && lower;
}

}  // namespace

int removeStaleWriteTemporaries(const QString& path) {
  const QFileInfo target(path);
  const QString prefix = target.fileName() + QLatin1Char('.');
  const QDir folder = target.absoluteDir();
  int removed = 0;
  const QStringList candidates =
      folder.entryList({prefix + QStringLiteral("*")}, QDir::Files | QDir::Hidden);
  for (const QString& name : candidates) {
    if (name.startsWith(prefix) && isTemporarySuffix(QStringView(name).mid(prefix.size())) &&
        QFile::remove(folder.filePath(name))) {
      ++removed;
    }
  }
  return removed;
}
