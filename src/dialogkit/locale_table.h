#pragma once

#include <QList>
#include <QLocale>
#include <QString>

// The Windows language codes (LCIDs) the program knows, mapped to QLocale: the languages
// Windows lists for Europe, the Americas and East Asia, and a few more. A language file is
// named after such a code ("1031.lng").
struct LocaleEntry {
  int lcid;
  QLocale::Language language;
  QLocale::Script script;
  QLocale::Territory territory;
  const char* abbreviation;  // Windows' three-letter abbreviated language name
  int ansiCodePage;          // Windows' default ANSI code page of the locale
};

const LocaleEntry* FindLocale(int lcid);
QList<int> SupportedLocaleCodes();

// Each gives an empty text or 0 for a code that is not in the table.
// Language and country in the language's own words, e.g. "Deutsch (Deutschland)".
QString LocaleLanguageName(int lcid);
QString LocaleAbbreviatedName(int lcid);
QString LocaleCurrencySymbol(int lcid);
int LocaleAnsiCodePage(int lcid);
// The Windows font character set that belongs to the locale's ANSI code page (0 = ANSI).
int LocaleCharset(int lcid);
