#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// An in-memory INI document: named sections, each an ordered list of key=value lines.
// Section and key lookups ignore ASCII case; order of sections and keys is kept; a key keeps
// the case of its first writer. Loaded whole from a Windows-1252 file and written whole back.
// Blanks around keys and values are not kept; comment lines and other lines without a key are
// kept in place so that an operator's notes survive the program's writes. A section that
// appears twice in the file is one section.
class ConfigFile {
 public:
  explicit ConfigFile(QString fileName = {});

  const QString& fileName() const { return m_fileName; }

  // Replaces the content by the file's. False when the file cannot be read (the document is
  // then empty). A missing file gives an empty document and true.
  bool load();
  // Writes the whole document atomically. False on failure; the old file stays intact. After a
  // failed load nothing is written, so a file that could not be read is never overwritten by
  // an empty document.
  bool flush() const;

  bool hasSection(const QString& section) const;
  bool hasKey(const QString& section, const QString& key) const;
  // The stored text, or def when the key is missing. A line break in a value set here is
  // stored as a blank: the file holds one setting per line.
  QString value(const QString& section, const QString& key, const QString& def = {}) const;
  void setValue(const QString& section, const QString& key, const QString& value);
  void removeKey(const QString& section, const QString& key);
  void removeSection(const QString& section);
  QStringList sections() const;
  QStringList keys(const QString& section) const;

  // The document as file lines, and replacing it from such lines.
  QStringList lines() const;
  void setLines(const QStringList& lines);

 private:
  // A key=value line, or (without a key) any other line kept as it stands.
  struct Entry {
    QString key;
    QString value;
    bool isSetting = true;
  };
  struct Section {
    QString name;
    std::vector<Entry> entries;
  };

  const Section* findSection(const QString& section) const;
  Section* findSection(const QString& section);
  Section& sectionForWriting(const QString& section);

  QString m_fileName;
  std::vector<Entry> m_preamble;  // lines before the first section
  std::vector<Section> m_sections;
  bool m_loadFailed = false;
};
