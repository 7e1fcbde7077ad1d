#include "dialogkit/language_file.h"

#include <QFileInfo>

#include <utility>

namespace {

// Reading a line drops every code up to 0x20 at both ends (blanks, tabs, other control
// characters); a value that starts or ends with one keeps it inside the quotes.
bool isTrimmedAway(QChar ch) {
  return ch.unicode() <= 0x20;
}

QString quoteValue(const QString& value) {
  const bool needsQuotes =
      !value.isEmpty() && (isTrimmedAway(value.front()) || isTrimmedAway(value.back()) ||
                           value.front() == QLatin1Char('"'));
  return needsQuotes ? QLatin1Char('"') + value + QLatin1Char('"') : value;
}

QString unquoteValue(const QString& stored) {
  if (stored.size() >= 2 && stored.front() == QLatin1Char('"') &&
      stored.back() == QLatin1Char('"')) {
    return stored.mid(1, stored.size() - 2);
  }
  return stored;
}

}  // namespace

LanguageFile::LanguageFile(QString fileName) : m_document(std::move(fileName)) {}

bool LanguageFile::load() {
  m_modified = false;
  if (!QFileInfo::exists(m_document.fileName())) {
    m_document.setLines({});
    return false;
  }
  return m_document.load();
}

bool LanguageFile::save() {
  if (!m_document.flush()) {
    return false;
  }
  m_modified = false;
  return true;
}

bool LanguageFile::contains(const QString& section, const QString& key) const {
  return m_document.hasKey(section, key);
}

QString LanguageFile::value(const QString& section, const QString& key) const {
  return unquoteValue(m_document.value(section, key));
}

void LanguageFile::setValue(const QString& section, const QString& key, const QString& value) {
  // A hand-written key that starts with "[" followed by a value that ends with "]" would come
  // back as a section line; in quotes it stays a key.
  const bool looksLikeSection =
      key.startsWith(QLatin1Char('[')) && value.endsWith(QLatin1Char(']'));
  const QString stored =
      looksLikeSection ? QLatin1Char('"') + value + QLatin1Char('"') : quoteValue(value);
  if (m_document.hasKey(section, key) && m_document.value(section, key) == stored) {
    return;
  }
  m_document.setValue(section, key, stored);
  m_modified = true;
}

void LanguageFile::setLines(const QStringList& lines) {
  m_document.setLines(lines);
  m_modified = false;
}
