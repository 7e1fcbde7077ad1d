#pragma once

#include "framelib/config_file.h"

#include <QString>
#include <QStringList>

// One language file in memory: an INI document (ConfigFile) in Windows-1252, whose comment lines
// survive a rewrite, so a file written back looks as its translator left it. Section and key
// lookups ignore ASCII case. A value with leading or trailing blanks or control characters (or a
// leading double quote) is written in double quotes; reading removes one pair of enclosing
// quotes. A line break inside a value cannot be kept and becomes a blank (see ConfigFile).
class LanguageFile {
 public:
  explicit LanguageFile(QString fileName = {});

  const QString& fileName() const { return m_document.fileName(); }
  // Replaces the content by the file's. False when the file is missing or cannot be read.
  bool load();
  // Writes the whole document atomically; clears the modified mark. False on failure.
  bool save();
  bool isModified() const { return m_modified; }

  bool contains(const QString& section, const QString& key) const;
  // The stored text, or an empty text when the key is missing.
  QString value(const QString& section, const QString& key) const;
  void setValue(const QString& section, const QString& key, const QString& value);
  QStringList sections() const { return m_document.sections(); }
  QStringList keys(const QString& section) const { return m_document.keys(section); }

  // The document as file lines, and replacing it from such lines.
  QStringList lines() const { return m_document.lines(); }
  void setLines(const QStringList& lines);

 private:
  ConfigFile m_document;
  bool m_modified = false;
};
