/*
 * Implements ASCII-only casing, comparison and search, trimming, field extraction, list splitting,
 * key and identifier building, and readable forms of telegram text. Most functions build a new
 * string in one left-to-right scan. The case-insensitive functions share asciiUpperChar, so
 * letters outside ASCII, such as umlauts, match only themselves. Key and identifier building share
 * appendWordChar and umlautSpelling. The telegram functions share isShownAsCode on the code-page
 * number of each character, and formatting values come from the one TextSettings object that
 * textSettings returns.
 */
#include "base/text_utils.h"

#include "base/cp1252.h"
#include "base/platform.h"

#include <algorithm>

namespace {

char16_t asciiUpperChar(char16_t u) {
  // Only a..z are shifted, by 32; every other code, including ä, passes unchanged.
  return (u >= u'a' && u <= u'z') ? u - (u'a' - u'A') : u;
}

bool isAsciiLetter(char16_t u) {
  return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

bool isDigit(char16_t u) {
  return u >= u'0' && u <= u'9';
}

// Spelling of the umlauts and ß in keys and identifiers; nullptr for other characters.
const char* umlautSpelling(char16_t u) {
  switch (u) {
    // Both cases give the same upper-case spelling, so "Öl" becomes "OEL" in a key.
    case 0xC4:
    case 0xE4:
      return "AE";
    case 0xD6:
    case 0xF6:
      return "OE";
    case 0xDC:
    case 0xFC:
      return "UE";
    case 0xDF:
      return "SS";
    default:
      return nullptr;
  }
}

// Escapes of the translation keys for the characters that would otherwise be lost.
const char* keyEscape(char16_t u) {
  switch (u) {
    case u'$':
      return "_DOL_";
    case u'%':
      return "_PR_";
    case u'&':
      return "_UND_";
    case u'(':
      return "_KA_";
    case u')':
      return "_KZ_";
    case u'*':
      return "_AST_";
    case u'/':
      return "_DIV_";
    case u'?':
      return "_FZ_";
    case u'@':
      return "_AT_";
    case u'[':
      return "_AA_";
    case u']':
      return "_AZ_";
    case u'{':
      return "_SA_";
    case u'}':
      return "_SZ_";
    // Cases compare Unicode values, so the euro sign is matched as U+20AC and not as its code-page
    // byte.
    case 0x20AC:
      return "_EUR_";
    case 0xB5:
      return "_MUE_";
    default:
      return umlautSpelling(u);
  }
}

// Letters, digits and "_" as they go into keys and identifiers; false for anything else.
bool appendWordChar(QString& out, char16_t u) {
  if (isAsciiLetter(u)) {
    out += QChar(asciiUpperChar(u));
    return true;
  }
  if (isDigit(u) || u == u'_') {
    out += QChar(u);
    return true;
  }
  return false;
}

// Characters of a telegram that the display form writes as "<code>": controls, and codes
// above 0x80 apart from the umlauts, ß and µ.
bool isShownAsCode(int code) {
  if (code < 0x20) {
    return true;
  }
  // Codes 0x20 to 0x80 inclusive are kept as themselves; from 0x81 up, only the listed letters are
  // kept.
  if (code <= 0x80) {
    return false;
  }
  switch (code) {
    case 0xC4:
    case 0xD6:
    case 0xDC:
    case 0xE4:
    case 0xF6:
    case 0xFC:
    case 0xDF:
    case 0xB5:
      return false;
    default:
      return true;
  }
}

}  // namespace

TextSettings& textSettings() {
  // A function-local static, built on first use and shared by every caller; changes made through
  // the returned reference are seen process-wide.
  static TextSettings settings;
  return settings;
}

const QStringList& TrueWords() {
  static const QStringList words = {
      QStringLiteral("yes"),    QStringLiteral("true"),  QStringLiteral("ja"),
      QStringLiteral("on"),     QStringLiteral("pass"),  QStringLiteral("1"),
      QStringLiteral("-1"),     QStringLiteral("ein"),   QStringLiteral("wahr"),
      QStringLiteral("active"), QStringLiteral("aktiv"), QStringLiteral("IO"),
      QStringLiteral("I.O."),   QStringLiteral("OK")};
  return words;
}

QString AsciiUpper(const QString& text) {
  QString result = text;
  for (QChar& ch : result) {
    ch = QChar(asciiUpperChar(ch.unicode()));
  }
  return result;
}

bool SameTextAscii(const QString& a, const QString& b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (qsizetype i = 0; i < a.size(); ++i) {
    if (asciiUpperChar(a[i].unicode()) != asciiUpperChar(b[i].unicode())) {
      return false;
    }
  }
  return true;
}

qsizetype IndexOfAscii(const QString& text, const QString& needle, qsizetype from) {
  const qsizetype last = text.size() - needle.size();
  // The scan starts at from, clamped to 0. A needle longer than the text makes last negative, so
  // no position is tried. An empty needle matches at from whenever from is not past the end.
  for (qsizetype i = std::max<qsizetype>(from, 0); i <= last; ++i) {
    qsizetype j = 0;
    while (j < needle.size() &&
           asciiUpperChar(text[i + j].unicode()) == asciiUpperChar(needle[j].unicode())) {
      ++j;
    }
    if (j == needle.size()) {
      return i;
    }
  }
  return -1;
}

bool StartsWithAscii(const QString& text, const QString& prefix) {
  return text.size() >= prefix.size() && SameTextAscii(text.left(prefix.size()), prefix);
}

QString TrimText(const QString& text) {
  qsizetype start = 0;
  qsizetype end = text.size();
  // Every code up to 0x20 counts as blank, so tabs, line ends and other control characters are
  // trimmed too.
  while (start < end && text[start].unicode() <= 0x20) {
    ++start;
  }
  while (end > start && text[end - 1].unicode() <= 0x20) {
    --end;
  }
  return text.mid(start, end - start);
}

QString DateToYYYYMMDD(const QDate& date) {
  if (!date.isValid()) {
    return {};
  }
  // Year, month and day are zero-filled to 4, 2 and 2 characters; an invalid date gives an empty
  // string.
  return IntToStrZero(date.year(), 4) + IntToStrZero(date.month(), 2) + IntToStrZero(date.day(), 2);
}

QString WordToBitString(quint16 w) {
  QString bits(16, QLatin1Char('0'));
  for (int bit = 0; bit < 16; ++bit) {
    // Bit 0 lands at index 0, so the text reads least significant bit first: 5 gives
    // "1010000000000000".
    if ((w >> bit) & 1U) {
      bits[bit] = QLatin1Char('1');
    }
  }
  return bits;
}

QString PadToWidth(const QString& text, int n) {
  // The width is held to 0..255; longer text is cut and shorter text padded with blanks on the
  // right.
  const int width = std::clamp(n, 0, 255);
  return text.left(width).leftJustified(width, QLatin1Char(' '));
}

QString GetField(QChar sep, int n, const QString& text) {
  QString field;
  // Text before the first separator is field 1, and the loop stops at the separator that ends
  // field n. An n below 1 or beyond the field count gives an empty string. Example: "a,b,c" with n
  // 2 gives "b".
  int counter = 1;
  for (const QChar ch : text) {
    if (ch == sep) {
      ++counter;
      if (counter > n) {
        break;
      }
    } else if (counter == n) {
      field += ch;
    }
  }
  return field;
}

QString GetCommaField(const QString& text, int n) {
  return GetField(QLatin1Char(','), n, text);
}

int GetCommaFieldInt(const QString& text, int n) {
  int value = 0;
  // A field that is no integer gives 0, the same as a field reading 0.
  return TextToInt(GetCommaField(text, n), value) ? value : 0;
}

QString CommaListToLines(const QString& text) {
  QString list = TrimText(text);
  if (list.isEmpty()) {
    return {};
  }
  const QLatin1String lineBreak("\r\n");
  QString lines;
  // Unquoted form: each "," between quotes is first reduced to a comma. Every comma then becomes
  // CR LF except a final one, which is dropped, so "a,b," gives "a\r\nb".
  if (list[0] != QLatin1Char('"')) {
    list = ReplaceAllText(list, QStringLiteral("\",\""), QStringLiteral(","));
    for (qsizetype i = 0; i < list.size(); ++i) {
      if (list[i] != QLatin1Char(',')) {
        lines += list[i];
      } else if (i + 1 < list.size()) {
        lines += lineBreak;
      }
    }
    return lines;
  }
  // Quoted form: quotes toggle the state and are dropped, commas inside quotes stay, and commas
  // outside become line breaks, so "a,b",c in quotes gives "a,b\r\nc".
  bool insideQuotes = false;
  for (qsizetype i = 0; i < list.size(); ++i) {
    const QChar ch = list[i];
    if (ch == QLatin1Char('"')) {
      insideQuotes = !insideQuotes;
    } else if (ch == QLatin1Char(',') && !insideQuotes) {
      if (i + 1 < list.size()) {
        lines += lineBreak;
      }
    } else {
      lines += ch;
    }
  }
  return lines;
}

QString TextToKey(const QString& text) {
  // A "<" starts a skipped tag only when the text holds a ">" somewhere; otherwise each "<" is
  // escaped. "<b>Ein/Aus" gives "EIN_DIV_AUS", and "a<b" gives "A_KL_B".
  const bool tagsPossible = text.contains(QLatin1Char('>'));
  QString key;
  bool insideTag = false;
  for (const QChar ch : text) {
    const char16_t u = ch.unicode();
    if (insideTag) {
      insideTag = u != u'>';
    } else if (u == u'<') {
      if (tagsPossible) {
        insideTag = true;
      } else {
        key += QLatin1String("_KL_");
      }
    } else if (u == u'>') {
      key += QLatin1String("_GR_");
    } else if (!appendWordChar(key, u)) {
      // Characters with neither a word form nor an escape, such as blanks, commas and dots, are
      // dropped.
      if (const char* escape = keyEscape(u)) {
        key += QLatin1String(escape);
      }
    }
  }
  return key;
}

QString TextToIdent(const QString& text) {
  QString ident;
  // Unlike TextToKey, every "<" starts a span that is skipped up to the next ">". Only umlauts and
  // ß are spelled out, and everything else vanishes, so "Strom (A)" gives "STROMA".
  bool skipping = false;
  for (const QChar ch : text) {
    const char16_t u = ch.unicode();
    if (skipping) {
      skipping = u != u'>';
    } else if (u == u'<') {
      skipping = true;
    } else if (!appendWordChar(ident, u)) {
      if (const char* spelling = umlautSpelling(u)) {
        ident += QLatin1String(spelling);
      }
    }
  }
  return ident;
}

bool IsTrueText(const QString& text) {
  // The text is compared ignoring ASCII case, so " Ja " and "i.o." are true; any other text,
  // including "0", is false.
  const QString trimmed = TrimText(text);
  if (trimmed.isEmpty()) {
    return false;
  }
  for (const QString& word : TrueWords()) {
    if (SameTextAscii(trimmed, word)) {
      return true;
    }
  }
  return false;
}

QString BoolToText(bool b) {
  const TextSettings& s = textSettings();
  // The words come from the shared settings, so the result follows whatever was last stored there.
  if (s.LocalizedBooleans) {
    return b ? s.localizedTrue : s.localizedFalse;
  }
  return b ? s.plainTrue : s.plainFalse;
}

QString ReplaceFirstText(const QString& text, const QString& oldText, const QString& newText) {
  // Only the first match, found ignoring ASCII case, is replaced; an empty oldText never matches.
  const qsizetype at = oldText.isEmpty() ? -1 : IndexOfAscii(text, oldText);
  if (at < 0) {
    return text;
  }
  QString result = text;
  return result.replace(at, oldText.size(), newText);
}

QString ReplaceAllText(const QString& text, const QString& oldText, const QString& newText) {
  if (oldText.isEmpty()) {
    return text;
  }
  // One pass from left to right; the search goes on behind each inserted text, so what a
  // replacement produces is never searched again and every input ends.
  QString result;
  qsizetype from = 0;
  for (;;) {
    const qsizetype at = IndexOfAscii(text, oldText, from);
    if (at < 0) {
      result += QStringView(text).mid(from);
      return result;
    }
    result += QStringView(text).mid(from, at - from);
    result += newText;
    from = at + oldText.size();
  }
}

QString RemoveChar(QChar ch, const QString& text) {
  QString result = text;
  result.remove(ch);
  return result;
}

int LastBackslashPos(const QString& text) {
  for (qsizetype i = text.size() - 1; i >= 0; --i) {
    if (IsPathSeparator(text[i])) {
      // The 1-based position is also the index just after the separator: "C:\a\b" gives 5.
      return static_cast<int>(i + 1);
    }
  }
  return 0;
}

bool SplitLastPathPart(const QString& path, QString& folder, QString& name) {
  const int pos = LastBackslashPos(path);
  if (pos == 0) {
    return false;
  }
  // Folder is everything before the last separator and name is what follows, cut to 30 characters,
  // so "C:\a\b" gives "C:\a" and "b". Without a separator, both outputs stay untouched.
  folder = path.left(pos - 1);
  name = path.mid(pos).left(30);
  return true;
}

QString ShowControlChars(const QString& text) {
  QString shown;
  for (const QChar ch : text) {
    // Each character is judged by its code-page number, so umlauts, ß and µ stay, while a carriage
    // return appears as "<13>".
    const int code = cp1252Code(ch);
    if (isShownAsCode(code)) {
      shown += QLatin1Char('<') + QString::number(code) + QLatin1Char('>');
    } else {
      // A character outside the code page is the "?" it becomes on the wire.
      shown += cp1252Char(code);
    }
  }
  return shown;
}

QString ReplaceControlChars(const QString& text) {
  QString replaced;
  replaced.reserve(text.size());
  for (const QChar ch : text) {
    const int code = cp1252Code(ch);
    // Uses the same test as ShowControlChars, but each such character becomes one blank, so the
    // result is as long as the input.
    replaced += isShownAsCode(code) ? QLatin1Char(' ') : cp1252Char(code);
  }
  return replaced;
}
