#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class LanguageFile;
class QObject;
class QWidget;

// The fixed texts of a window as the translation manager sees them. A window's texts live in
// the language-file section named after the window's object name (its class name when it has
// none); each text has the key "<component>.<property>", component being the object name of
// the window itself or of one of its children (a child without object name has no key of its
// own). Properties:
//   Caption  window title, button, label, group-box, menu and action text
//   Hint     tool tip
//   Items    combo-box entries, joined by "|"
//   Columns  column titles of a table or tree widget, joined by "|"
//   Tabs     page titles of a tab widget, joined by "|"
// A text without an entry in the window's section takes the translation of its German text
// from section "Global" (item by item for lists), so a term is translated once for the whole
// program; a window entry is needed only where the window wants a wording of its own.
// Texts without a letter (numbers, units alone) are not translated, nor anything on a widget
// that carries the dynamic property "noTranslate" = true, nor the standard buttons of a
// QDialogButtonBox (Qt translates those).

inline constexpr char kNoTranslateProperty[] = "noTranslate";
inline constexpr QChar kListSeparator = QLatin1Char('|');

struct WindowText {
  QPointer<QObject> object;
  QString key;       // "<component>.<property>", empty for a child without object name
  QString property;  // Caption, Hint, Items, Columns or Tabs
  QString original;  // German text at registration
  QString applied;   // text the manager last set
};

QString WindowSection(const QWidget* window);
QList<WindowText> CollectWindowTexts(QWidget* window);
// The present value of one text (lists joined by "|").
QString ReadWindowText(const WindowText& text);
// Sets one text; a list whose number of entries differs from the widget's is not applied.
void WriteWindowText(const WindowText& text, const QString& value);

// The text as section "Global" translates it; empty when Global has no entry for it (or for
// one of its list entries). A Global value that differs from the German text only in case or
// in surrounding blanks leaves the German text as it is.
QString GlobalTranslationOf(const WindowText& text, const LanguageFile& file);

// For the tests of each window, on a window as built (German, before any language change):
// the texts of the window that the language file cannot translate, as
// "section / key = German text" ("(class)" in place of the key for a widget without object
// name, which only section "Global" can translate).
QStringList MissingWindowTranslations(QWidget* window, const LanguageFile& file);
