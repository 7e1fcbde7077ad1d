#include "dialogkit/language_file.h"

#include "base/text_file.h"

#include <utility>

namespace {

QString upperAscii(const QString& text) {
  QString result = text;
  for (QChar& ch : result) {
    if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) {
      ch = QChar(ch.unicode() - 'a' + 'A');
    }
  }
  return result;
}

QString quoteValue(const QString& value) {
  const bool needsQuotes = !value.isEmpty() && (value.front().isSpace() || value.back().isSpace() ||
                                                value.front() == QLatin1Char('"'));
  return needsQuotes ? QLatin1Char('"') + value + QLatin1Char('"') : value;
}

QString unquoteValue(const QString& raw) {
  const QString value = raw.trimmed();
  if (value.size() >= 2 && value.front() == QLatin1Char('"') && value.back() == QLatin1Char('"')) {
    return value.mid(1, value.size() - 2);
  }
  return value;
}

}  // namespace

LanguageFile::LanguageFile(QString fileName) : m_fileName(std::move(fileName)) {}

bool LanguageFile::load() {
  QStringList fileLines;
  const bool ok = readCp1252Lines(m_fileName, &fileLines);
  setLines(ok ? fileLines : QStringList());
  return ok;
}

bool LanguageFile::save() {
  if (!writeCp1252LinesAtomic(m_fileName, lines())) {
    return false;
  }
  m_modified = false;
  return true;
}

const LanguageFile::Section* LanguageFile::findSection(const QString& name) const {
  const auto it = m_sectionIndex.constFind(upperAscii(name));
  return it == m_sectionIndex.constEnd() ? nullptr : &m_sections.at(*it);
}

bool LanguageFile::contains(const QString& section, const QString& key) const {
  const Section* s = findSection(section);
  return s != nullptr && s->index.contains(upperAscii(key));
}

QString LanguageFile::value(const QString& section, const QString& key) const {
  const Section* s = findSection(section);
  if (s == nullptr) {
    return {};
  }
  const auto it = s->index.constFind(upperAscii(key));
  return it == s->index.constEnd() ? QString() : s->lines.at(*it).value;
}

void LanguageFile::setValue(const QString& section, const QString& key, const QString& value) {
  const QString upperSection = upperAscii(section);
  auto sectionIt = m_sectionIndex.constFind(upperSection);
  if (sectionIt == m_sectionIndex.constEnd()) {
    m_sections.append(Section{section, {}, {}});
    sectionIt = m_sectionIndex.insert(upperSection, m_sections.size() - 1);
  }
  Section& s = m_sections[*sectionIt];
  const QString upperKey = upperAscii(key);
  const auto keyIt = s.index.constFind(upperKey);
  if (keyIt != s.index.constEnd()) {
    if (s.lines.at(*keyIt).value == value) {
      return;
    }
    s.lines[*keyIt].value = value;
  } else {
    s.lines.append(Line{key, value});
    s.index.insert(upperKey, s.lines.size() - 1);
  }
  m_modified = true;
}

QStringList LanguageFile::sections() const {
  QStringList names;
  for (const Section& s : m_sections) {
    names.append(s.name);
  }
  return names;
}

QStringList LanguageFile::keys(const QString& section) const {
  QStringList names;
  if (const Section* s = findSection(section)) {
    for (const Line& line : s->lines) {
      if (!line.key.isEmpty()) {
        names.append(line.key);
      }
    }
  }
  return names;
}

QStringList LanguageFile::lines() const {
  QStringList result = m_header;
  for (const Section& s : m_sections) {
    result.append(QLatin1Char('[') + s.name + QLatin1Char(']'));
    for (const Line& line : s.lines) {
      result.append(line.key.isEmpty() ? line.value
                                       : line.key + QLatin1Char('=') + quoteValue(line.value));
    }
  }
  return result;
}

void LanguageFile::setLines(const QStringList& fileLines) {
  m_header.clear();
  m_sections.clear();
  m_sectionIndex.clear();
  m_modified = false;
  // An index, not a pointer: appending a section may move the others.
  qsizetype current = -1;
  for (const QString& raw : fileLines) {
    const QString line = raw.trimmed();
    if (line.startsWith(QLatin1Char('[')) && line.contains(QLatin1Char(']'))) {
      const QString name = line.mid(1, line.indexOf(QLatin1Char(']')) - 1).trimmed();
      const QString upper = upperAscii(name);
      const auto it = m_sectionIndex.constFind(upper);
      if (it != m_sectionIndex.constEnd()) {
        current = *it;
      } else {
        m_sections.append(Section{name, {}, {}});
        current = m_sections.size() - 1;
        m_sectionIndex.insert(upper, current);
      }
      continue;
    }
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    const bool isEntry = eq > 0 && !line.startsWith(QLatin1Char(';'));
    if (current < 0) {
      m_header.append(raw);
      continue;
    }
    Section& section = m_sections[current];
    if (!isEntry) {
      section.lines.append(Line{QString(), raw});
    } else {
      const QString key = line.left(eq).trimmed();
      const QString upperKey = upperAscii(key);
      const QString value = unquoteValue(line.mid(eq + 1));
      const auto it = section.index.constFind(upperKey);
      if (it != section.index.constEnd()) {
        section.lines[*it].value = value;
      } else {
        section.lines.append(Line{key, value});
        section.index.insert(upperKey, section.lines.size() - 1);
      }
    }
  }
}
