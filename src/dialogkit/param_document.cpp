/*
 * Turns INI lines into a ParamDocument of preamble keys and named sections, choosing an editor
 * kind for each value, and turns it back into key=value lines. ReadParamLines files each line
 * under the current list (the preamble until the first header), merges repeated headers, and then
 * sorts. WriteParamLines writes the preamble and then each section in stored order, trimmed and
 * flattened to single lines. SortParamDocument and ParamNameLess give a stable, case-insensitive
 * order, and FindParamValue looks up a value by section and key.
 */
#include "dialogkit/param_document.h"

#include "base/text_utils.h"

#include <algorithm>

namespace {

bool isSpinText(const QString& value) {
  // An empty value is never SPIN. "-12" and "+" pass; "1.5" does not.
  if (value.isEmpty()) {
    return false;
  }
  return std::all_of(value.begin(), value.end(), [](QChar ch) {
    const char16_t u = ch.unicode();
    return (u >= u'0' && u <= u'9') || u == u'+' || u == u'-';
  });
}

bool isToggleText(const QString& value) {
  static const QStringList words = {QStringLiteral("JA"),   QStringLiteral("NEIN"),
                                    QStringLiteral("TRUE"), QStringLiteral("FALSE"),
                                    QStringLiteral("YES"),  QStringLiteral("NO")};
  // E.g. "ja" or "No" makes TOGGLE, while "J" does not.
  return std::any_of(words.begin(), words.end(),
                     [&value](const QString& word) { return SameTextAscii(value, word); });
}

// A file line cannot hold a line break; one pasted into a value becomes a blank.
QString oneLine(const QString& text) {
  QString line = text;
  // CR LF is replaced first, so that a Windows line break becomes one blank instead of two.
  line.replace(QLatin1String("\r\n"), QLatin1String(" "));
  line.replace(QLatin1Char('\r'), QLatin1Char(' '));
  line.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return line;
}

void appendParameters(QStringList& lines, const QList<Parameter>& parameters) {
  for (const Parameter& p : parameters) {
    lines.append(oneLine(TrimText(p.key)) + QLatin1Char('=') + oneLine(TrimText(p.value)));
  }
}

void sortParameters(QList<Parameter>& parameters) {
  std::stable_sort(
      parameters.begin(), parameters.end(),
      [](const Parameter& a, const Parameter& b) { return ParamNameLess(a.key, b.key); });
}

}  // namespace

EditorKind ChooseEditorKind(const QString& key, const QString& value, bool hasCatalog) {
  // Key and value are searched together, e.g. "Logpfad=x" holds PFAD and gets DIR. It gets DIR
  // even with a catalog, because this rule comes first.
  const QString line = AsciiUpper(key + QLatin1Char('=') + value);
  if (line.contains(QLatin1String("PATH")) || line.contains(QLatin1String("DATABASE")) ||
      line.contains(QLatin1String("PFAD"))) {
    return EditorKind::DIR;
  }
  if (hasCatalog) {
    return EditorKind::List;
  }
  if (isSpinText(value)) {
    return EditorKind::SPIN;
  }
  if (isToggleText(value)) {
    return EditorKind::TOGGLE;
  }
  return EditorKind::EDIT;
}

ParamDocument ReadParamLines(const QStringList& lines, const CatalogLookup& hasCatalog) {
  ParamDocument document;
  // Keys go to the preamble until the first section header.
  QList<Parameter>* current = &document.preamble;
  QString sectionName;
  for (const QString& raw : lines) {
    const QString line = TrimText(raw);
    if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) {
      continue;
    }
    if (line.startsWith(QLatin1Char('['))) {
      const qsizetype close = line.indexOf(QLatin1Char(']'));
      // E.g. "[Netz] ;x" has its "]" at index 5, so mid(1, 4) gives "Netz". Without a "]" the rest
      // of the line is the name.
      sectionName = TrimText(close < 0 ? line.mid(1) : line.mid(1, close - 1));
      auto found = std::find_if(
          document.sections.begin(), document.sections.end(),
          [&sectionName](const ParamSection& s) { return SameTextAscii(s.name, sectionName); });
      // A repeated header reuses the earlier section, and its keys are appended there.
      if (found == document.sections.end()) {
        document.sections.append(ParamSection{sectionName, {}});
        found = std::prev(document.sections.end());
      }
      current = &found->parameters;
      continue;
    }
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    // equals > 0 drops lines without "=" (index -1) and lines like "=5" with nothing before it.
    const QString key = equals > 0 ? TrimText(line.left(equals)) : QString();
    if (key.isEmpty()) {
      continue;
    }
    QString value = TrimText(line.mid(equals + 1));
    if (value == QChar(kEmptyValueMark)) {
      value.clear();
    }
    // An empty CatalogLookup means no parameter has a catalog.
    const bool catalog = hasCatalog && hasCatalog(sectionName, key);
    // An empty value is judged as "?", which matches neither SPIN nor TOGGLE, so it gets EDIT
    // unless DIR or a catalog applies.
    const QString shown = value.isEmpty() ? QString(QChar(kEmptyValueMark)) : value;
    current->append(Parameter{key, value, ChooseEditorKind(key, shown, catalog)});
  }
  // The file's order is lost, except among keys whose names are equal apart from case.
  SortParamDocument(document);
  return document;
}

QStringList WriteParamLines(const ParamDocument& document) {
  QStringList lines;
  appendParameters(lines, document.preamble);
  for (const ParamSection& section : document.sections) {
    // A section without parameters still writes its header line.
    lines.append(QLatin1Char('[') + oneLine(TrimText(section.name)) + QLatin1Char(']'));
    appendParameters(lines, section.parameters);
  }
  return lines;
}

void SortParamDocument(ParamDocument& document) {
  sortParameters(document.preamble);
  std::stable_sort(
      document.sections.begin(), document.sections.end(),
      [](const ParamSection& a, const ParamSection& b) { return ParamNameLess(a.name, b.name); });
  for (ParamSection& section : document.sections) {
    sortParameters(section.parameters);
  }
}

bool ParamNameLess(const QString& a, const QString& b) {
  // Names equal apart from case are "less" in neither direction, so stable_sort keeps their order.
  return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

bool IsValidKeyName(const QString& key) {
  const QString name = TrimText(key);
  return !name.isEmpty() && !name.contains(QLatin1Char('=')) &&
         !name.startsWith(QLatin1Char('[')) && !name.startsWith(QLatin1Char(';'));
}

bool IsValidSectionName(const QString& name) {
  const QString trimmed = TrimText(name);
  return !trimmed.isEmpty() && !trimmed.contains(QLatin1Char(']'));
}

bool FindParamValue(const ParamDocument& document, const QString& section, const QString& key,
                    QString* value) {
  const QList<Parameter>* parameters = nullptr;
  // A blank section name means the preamble. The section name is trimmed before comparing, while
  // the key is compared as given against the trimmed stored keys.
  if (TrimText(section).isEmpty()) {
    parameters = &document.preamble;
  } else {
    for (const ParamSection& s : document.sections) {
      if (SameTextAscii(s.name, TrimText(section))) {
        parameters = &s.parameters;
        break;
      }
    }
  }
  if (parameters == nullptr) {
    return false;
  }
  for (const Parameter& p : *parameters) {
    if (SameTextAscii(p.key, key)) {
      *value = p.value;
      return true;
    }
  }
  return false;
}
