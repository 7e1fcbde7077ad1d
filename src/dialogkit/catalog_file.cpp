/*
 * Reads catalogs from a ConfigFile and translates between stored values and display strings by
 * list position, matching text case-insensitively (ASCII). The lists are comma texts turned into
 * string lists. WriteSection reads the file from disk, replaces one section, writes it, then
 * refreshes the cached copy.
 */
#include "dialogkit/catalog_file.h"

#include "base/text_utils.h"
#include "framelib/environment.h"

#include <utility>

namespace {

const QString kStrings = QStringLiteral("Strings");
const QString kValues = QStringLiteral("Values");

QStringList splitList(const QString& text) {
  // An empty list text gives no items rather than the one empty string split would return.
  const QString lines = CommaListToLines(text);
  if (lines.isEmpty()) {
    return {};
  }
  return lines.split(QStringLiteral("\r\n"));
}

qsizetype indexOfText(const QStringList& list, const QString& text) {
  for (qsizetype i = 0; i < list.size(); ++i) {
    // The first match wins, so a duplicate entry maps to its earliest position.
    if (SameTextAscii(list.at(i), text)) {
      return i;
    }
  }
  return -1;
}

}  // namespace

QString CatalogSectionName(const QString& section, const QString& key) {
  const QString name = TrimText(key);
  if (name.isEmpty()) {
    return {};
  }
  return QStringLiteral("KAT_") + TrimText(section) + QLatin1Char('.') + name;
}

CatalogFile::CatalogFile(QString fileName) : m_file(std::move(fileName)) {
  Reload();
}

QString CatalogFile::DefaultFileName() {
  if (Env().Defaultspath.isEmpty()) {
    return {};
  }
  return Env().Defaultspath + QStringLiteral("/defaults.ini");
}

void CatalogFile::Reload() {
  // Without a file name nothing is read and no catalog exists.
  if (m_file.fileName().isEmpty()) {
    m_file.setLines({});
  } else {
    m_file.load();
  }
}

bool CatalogFile::Exists(const QString& catalog) const {
  return !catalog.isEmpty() && !Strings(catalog).isEmpty();
}

QStringList CatalogFile::Strings(const QString& catalog) const {
  return List(catalog, kStrings);
}

QStringList CatalogFile::Values(const QString& catalog) const {
  // Only a missing Values key falls back; a present but empty one yields no values, so display
  // lookups find no match.
  if (!m_file.hasKey(catalog, kValues)) {
    return Strings(catalog);
  }
  return List(catalog, kValues);
}

QStringList CatalogFile::List(const QString& catalog, const QString& key) const {
  if (catalog.isEmpty()) {
    return {};
  }
  return splitList(m_file.value(catalog, key));
}

QString CatalogFile::CatalogItems(const QString& catalog) const {
  return Strings(catalog).join(QLatin1Char('|'));
}

QString CatalogFile::CatalogValueToDisplay(const QString& catalog, const QString& value) const {
  const QStringList strings = Strings(catalog);
  const qsizetype i = indexOfText(Values(catalog), value);
  // The bounds check covers lists of different lengths; without a match the input passes through
  // unchanged.
  return i >= 0 && i < strings.size() ? strings.at(i) : value;
}

QString CatalogFile::CatalogDisplayToValue(const QString& catalog, const QString& text) const {
  const QStringList values = Values(catalog);
  const qsizetype i = indexOfText(Strings(catalog), text);
  return i >= 0 && i < values.size() ? values.at(i) : text;
}

CatalogEntries CatalogFile::DependentValues(const QString& catalog, const QString& chosen,
                                            const QStringList& siblingKeys) const {
  CatalogEntries result;
  // A chosen string not in the catalog gives -1, and every listed sibling then gets an empty
  // value.
  const qsizetype position = indexOfText(Strings(catalog), chosen);
  for (const QString& key : siblingKeys) {
    // The catalog's own lists are no dependent parameters.
    if (SameTextAscii(key, kStrings) || SameTextAscii(key, kValues)) {
      continue;
    }
    const QStringList list = List(catalog, key);
    if (list.isEmpty()) {
      continue;
    }
    result.append({key, position >= 0 && position < list.size() ? list.at(position) : QString()});
  }
  return result;
}

QStringList CatalogFile::SectionLines(const QString& catalog) const {
  QStringList lines = {QLatin1Char('[') + catalog + QLatin1Char(']')};
  if (!m_file.hasSection(catalog)) {
    lines << kStrings + QLatin1Char('=') << kValues + QLatin1Char('=');
    return lines;
  }
  for (const QString& key : m_file.keys(catalog)) {
    lines.append(key + QLatin1Char('=') + m_file.value(catalog, key));
  }
  return lines;
}

bool CatalogFile::WriteSection(const QString& catalog, const CatalogEntries& entries) {
  // Read the file as it is now, so that changes made elsewhere in the meantime are kept.
  ConfigFile file(m_file.fileName());
  // Nothing is written when the current file cannot be loaded.
  if (catalog.isEmpty() || file.fileName().isEmpty() || !file.load()) {
    return false;
  }
  file.removeSection(catalog);
  for (const auto& [key, value] : entries) {
    file.setValue(catalog, key, value);
  }
  const bool written = file.flush();
  // Reloaded even after a failed write, so the cached copy matches the file on disk.
  Reload();
  return written;
}
