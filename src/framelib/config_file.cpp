/*
 * Keeps an INI document in memory as a preamble of lines plus ordered sections, each a vector of
 * entries. setLines parses text lines into that structure and lines() renders it back, while load
 * and flush connect the two to a Windows-1252 file. Every lookup goes through findSection, which
 * compares names ignoring ASCII case and returns the first match; writers use sectionForWriting,
 * which appends a missing section. Entries that are not settings carry comment and keyless lines
 * so that rendering puts them back in place, and m_loadFailed, set by load, blocks flush.
 */
#include "framelib/config_file.h"

#include "base/text_file.h"
#include "base/text_utils.h"

#include <QFileInfo>

#include <algorithm>
#include <utility>

ConfigFile::ConfigFile(QString fileName) : m_fileName(std::move(fileName)) {}

bool ConfigFile::load() {
  // Cleared before the read, so a failed read leaves an empty document instead of the previous
  // content.
  setLines({});
  m_loadFailed = false;
  // A missing file is not an error: the document stays empty and m_loadFailed false, so a later
  // flush creates the file.
  if (!QFileInfo::exists(m_fileName)) {
    return true;
  }
  QStringList fileLines;
  if (!readCp1252Lines(m_fileName, &fileLines)) {
    m_loadFailed = true;
    return false;
  }
  setLines(fileLines);
  return true;
}

bool ConfigFile::flush() const {
  if (m_loadFailed || m_fileName.isEmpty()) {
    return false;
  }
  return writeCp1252LinesAtomic(m_fileName, lines());
}

const ConfigFile::Section* ConfigFile::findSection(const QString& section) const {
  for (const Section& s : m_sections) {
    if (SameTextAscii(s.name, section)) {
      return &s;
    }
  }
  return nullptr;
}

// The non-const overload reuses the const lookup; the const_cast only restores the constness of
// this object.
ConfigFile::Section* ConfigFile::findSection(const QString& section) {
  return const_cast<Section*>(std::as_const(*this).findSection(section));
}

ConfigFile::Section& ConfigFile::sectionForWriting(const QString& section) {
  if (Section* s = findSection(section)) {
    return *s;
  }
  // Appending may reallocate m_sections, so a reference returned here stays valid only until the
  // next section is added.
  m_sections.push_back(Section{section, {}});
  return m_sections.back();
}

bool ConfigFile::hasSection(const QString& section) const {
  return findSection(section) != nullptr;
}

bool ConfigFile::hasKey(const QString& section, const QString& key) const {
  const Section* s = findSection(section);
  return s != nullptr && std::any_of(s->entries.begin(), s->entries.end(), [&](const Entry& e) {
           return e.isSetting && SameTextAscii(e.key, key);
         });
}

QString ConfigFile::value(const QString& section, const QString& key, const QString& def) const {
  if (const Section* s = findSection(section)) {
    for (const Entry& e : s->entries) {
      if (e.isSetting && SameTextAscii(e.key, key)) {
        return e.value;
      }
    }
  }
  return def;
}

namespace {

// A line break inside a value would end its line in the file and make the rest a line of its
// own (a key or a section of someone else's choosing); it is stored as a blank instead.
QString singleLine(const QString& value) {
  if (!value.contains(QLatin1Char('\r')) && !value.contains(QLatin1Char('\n'))) {
    return value;
  }
  QString line = value;
  line.replace(QLatin1Char('\r'), QLatin1Char(' '));
  line.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return line;
}

}  // namespace

void ConfigFile::setValue(const QString& section, const QString& key, const QString& value) {
  Section& s = sectionForWriting(section);
  const QString line = singleLine(value);
  for (Entry& e : s.entries) {
    // Only the value is replaced, so the key keeps the spelling of whoever wrote it first.
    if (e.isSetting && SameTextAscii(e.key, key)) {
      e.value = line;
      return;
    }
  }
  s.entries.push_back(Entry{key, line, true});
}

void ConfigFile::removeKey(const QString& section, const QString& key) {
  if (Section* s = findSection(section)) {
    std::erase_if(s->entries,
                  [&](const Entry& e) { return e.isSetting && SameTextAscii(e.key, key); });
  }
}

void ConfigFile::removeSection(const QString& section) {
  // Every section whose name matches is removed, together with its comment lines.
  std::erase_if(m_sections, [&](const Section& s) { return SameTextAscii(s.name, section); });
}

QStringList ConfigFile::sections() const {
  QStringList names;
  for (const Section& s : m_sections) {
    names.append(s.name);
  }
  return names;
}

QStringList ConfigFile::keys(const QString& section) const {
  QStringList names;
  if (const Section* s = findSection(section)) {
    for (const Entry& e : s->entries) {
      if (e.isSetting) {
        names.append(e.key);
      }
    }
  }
  return names;
}

QStringList ConfigFile::lines() const {
  QStringList out;
  auto appendEntries = [&out](const std::vector<Entry>& entries) {
    for (const Entry& e : entries) {
      // Kept lines were stored whole in value, so they are written back unchanged.
      out.append(e.isSetting ? e.key + QLatin1Char('=') + e.value : e.value);
    }
  };
  appendEntries(m_preamble);
  for (const Section& s : m_sections) {
    // A blank line goes before each header except when nothing precedes it: an empty preamble with
    // sections A and B gives "[A]", "x=1", "", "[B]".
    if (!out.isEmpty()) {
      out.append(QString());
    }
    out.append(QLatin1Char('[') + s.name + QLatin1Char(']'));
    appendEntries(s.entries);
  }
  return out;
}

void ConfigFile::setLines(const QStringList& lines) {
  m_preamble.clear();
  m_sections.clear();
  // Lines before the first header land in the preamble; each header then redirects entries to its
  // section.
  std::vector<Entry>* entries = &m_preamble;
  for (const QString& line : lines) {
    const QString text = TrimText(line);
    if (text.isEmpty()) {
      continue;
    }
    if (text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']'))) {
      // Going through sectionForWriting merges a repeated header into the existing section, and "[
      // Foo ]" names section "Foo".
      entries = &sectionForWriting(TrimText(text.mid(1, text.size() - 2))).entries;
      continue;
    }
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    // The '=' must follow at least one character: "=x" or a line without '=' gets an empty key and
    // is kept as a plain line.
    const QString key = equals > 0 ? TrimText(text.left(equals)) : QString();
    // A line starting with ';' stays a note even when it holds '='; "Key = 5" otherwise becomes
    // key "Key", value "5".
    if (text.startsWith(QLatin1Char(';')) || key.isEmpty()) {
      entries->push_back(Entry{QString(), text, false});
    } else {
      entries->push_back(Entry{key, TrimText(text.mid(equals + 1)), true});
    }
  }
}
