#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// One language file in memory: INI form, Windows-1252 on disk. The comment lines before the
// first section (the file's header) and comment lines inside sections are kept, so a file
// written back looks as its translator left it. Section and key lookups ignore ASCII case.
// A value with leading or trailing blanks (or a leading double quote) is written in double
// quotes; reading removes one pair of enclosing quotes.
class LanguageFile {
 public:
  explicit LanguageFile(QString fileName = {});

  const QString& fileName() const { return m_fileName; }
  // Replaces the content by the file's. False when the file cannot be read.
  bool load();
  // Writes the whole document atomically; clears the modified mark. False on failure.
  bool save();
  bool isModified() const { return m_modified; }

  bool contains(const QString& section, const QString& key) const;
  // The stored text, or an empty text when the key is missing.
  QString value(const QString& section, const QString& key) const;
  void setValue(const QString& section, const QString& key, const QString& value);
  QStringList sections() const;
  QStringList keys(const QString& section) const;

  // The document as file lines, and replacing it from such lines.
  QStringList lines() const;
  void setLines(const QStringList& lines);

 private:
  struct Line {
    QString key;    // empty for a comment or blank line
    QString value;  // the value, or the whole line for a comment
  };
  struct Section {
    QString name;
    QList<Line> lines;
    QHash<QString, qsizetype> index;  // upper-case key -> position in lines
  };

  const Section* findSection(const QString& name) const;

  QString m_fileName;
  QStringList m_header;
  QList<Section> m_sections;
  QHash<QString, qsizetype> m_sectionIndex;
  bool m_modified = false;
};
