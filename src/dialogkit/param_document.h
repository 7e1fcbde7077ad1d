#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// An INI text as the parameter editor shows it: sections of parameters, each parameter with
// the editor its value gets. Reading drops what is no setting (comment lines, lines without
// "="); writing gives "key=value" lines without blanks, keys before the first section first,
// then the sections, keys and sections sorted. Keys and values are plain data throughout.

// The editor of a value. EDIT, SPIN, TOGGLE and DIR follow from the text, List from a catalog;
// Edit is the free-text editor a parameter gets by "Bearbeiten als Text" or when a catalog
// pick elsewhere set its value.
enum class EditorKind { EDIT, SPIN, TOGGLE, DIR, List, Edit };

struct Parameter {
  QString key;
  QString value;  // as written to the file; an empty value shows as "?"
  EditorKind kind = EditorKind::EDIT;
};

struct ParamSection {
  QString name;
  QList<Parameter> parameters;
};

struct ParamDocument {
  QList<Parameter> preamble;  // keys before the first section
  QList<ParamSection> sections;
};

// Whether a parameter of the section has a catalog (see catalog_file.h).
using CatalogLookup = std::function<bool(const QString& section, const QString& key)>;

// How an empty value is shown, and read back.
inline constexpr char16_t kEmptyValueMark = u'?';

// The first matching rule: the line (key=value) holds PATH, DATABASE or PFAD in any case: DIR;
// a catalog exists: List; the value is only digits, "+" and "-": SPIN; the value is JA, NEIN,
// TRUE, FALSE, YES or NO in any case: TOGGLE; otherwise EDIT.
EditorKind ChooseEditorKind(const QString& key, const QString& value, bool hasCatalog);

// Reads INI lines. A line "[name]" opens a section (text after the "]" is ignored, so
// "[X] ;note" opens X); a section named twice is one section. Lines starting with ";" and lines
// without a key before "=" are dropped. Keys and values are trimmed; a value "?" is empty.
// The result is sorted.
ParamDocument ReadParamLines(const QStringList& lines, const CatalogLookup& hasCatalog = {});
QStringList WriteParamLines(const ParamDocument& document);

// Sections by name, parameters by key, case ignored; equal names keep their order.
void SortParamDocument(ParamDocument& document);
bool ParamNameLess(const QString& a, const QString& b);

// Names the operator may give a new parameter or section: not blank; a key holds no "=" and
// does not start with "[" or ";"; a section name holds no "]".
bool IsValidKeyName(const QString& key);
bool IsValidSectionName(const QString& name);

// The value of a key (case ignored) in a section (case ignored; empty for the keys before the
// first section); false when the document has no such key.
bool FindParamValue(const ParamDocument& document, const QString& section, const QString& key,
                    QString* value);
