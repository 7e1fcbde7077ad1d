#pragma once

#include "framelib/config_file.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Catalogs turn the coded values of a parameter into readable choices. Each catalog is a
// section "KAT_<name>" of defaults.ini in the defaults folder with the keys
//   Strings  the display strings, a comma-separated list (plain or quoted)
//   Values   the stored values in the same order; without it the strings are the values
//   <key>    for a sibling parameter <key>: the value it takes for each display string
// The catalog of a parameter is named after its section and key (CatalogSectionName), one
// rule for showing, writing back, editing catalogs and updating dependent parameters.

using CatalogEntries = QList<QPair<QString, QString>>;

// "KAT_" + section + "." + key; empty for a blank key.
QString CatalogSectionName(const QString& section, const QString& key);

class CatalogFile {
 public:
  // Reads the file now; a missing file holds no catalogs.
  explicit CatalogFile(QString fileName);
  // defaults.ini in the configured defaults folder.
  static QString DefaultFileName();

  const QString& fileName() const { return m_file.fileName(); }
  // Reads the file again (after another window or editor changed it).
  void Reload();

  // A catalog with at least one display string; one without offers nothing to pick.
  bool Exists(const QString& catalog) const;
  QStringList Strings(const QString& catalog) const;
  QStringList Values(const QString& catalog) const;
  // The list under any key of the catalog (empty when missing).
  QStringList List(const QString& catalog, const QString& key) const;

  // The display strings joined by "|".
  QString CatalogItems(const QString& catalog) const;
  // The display string of a stored value (case ignored); the value itself when it has none.
  QString CatalogValueToDisplay(const QString& catalog, const QString& value) const;
  // The stored value of a display string (case ignored); the text itself when it has none.
  QString CatalogDisplayToValue(const QString& catalog, const QString& text) const;
  // For a display string picked in the catalog: the new values of those sibling keys the
  // catalog holds a non-empty list for, in the order of siblingKeys. A sibling whose list has
  // no entry at the picked position gets an empty value.
  CatalogEntries DependentValues(const QString& catalog, const QString& chosen,
                                 const QStringList& siblingKeys) const;

  // The catalog as editor lines: "[KAT_...]" and its key=value lines in file order; a catalog
  // that does not exist yet starts with empty "Strings" and "Values".
  QStringList SectionLines(const QString& catalog) const;
  // Makes the catalog hold exactly these keys and writes the file at once; no entries erase
  // the catalog. False when the file could not be written (the file is then unchanged).
  bool WriteSection(const QString& catalog, const CatalogEntries& entries);

 private:
  ConfigFile m_file;
};
