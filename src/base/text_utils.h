#pragma once

#include <QChar>
#include <QDate>
#include <QString>
#include <QStringList>

#include <stdexcept>

// Small text and number functions used wherever a number becomes text or a text is taken
// apart. Texts are treated by their Windows-1252 meaning (umlauts, µ, €); case-insensitive
// comparison and casing affect ASCII letters only. Positions and field numbers count from 1.

// Process-wide formatting values. Start-up fixes the separators; the configuration store
// replaces them and the boolean words while it reads the program switches.
struct TextSettings {
  QChar decimalSeparator = QLatin1Char(',');
  QChar listSeparator = QLatin1Char(';');
  bool LocalizedBooleans = false;
  QString plainFalse = QStringLiteral("false");
  QString plainTrue = QStringLiteral("true");
  QString localizedFalse = QStringLiteral("nein");
  QString localizedTrue = QStringLiteral("ja");
  // Extension of exported tables with its leading dot; empty until the configuration is read.
  QString TableFileExtension;
  // Date and time forms fixed at start-up (QDate/QTime format strings).
  QChar dateSeparator = QLatin1Char('.');
  QString shortDateFormat = QStringLiteral("dd.MM.yyyy");
  QString shortTimeFormat = QStringLiteral("HH:mm:ss");
};

TextSettings& textSettings();

// Raised by StrToFloatLenient for a text that is no number.
class ConversionError : public std::runtime_error {
 public:
  explicit ConversionError(const QString& text);
};

// The 14 words that IsTrueText accepts, in their fixed order.
const QStringList& TrueWords();

// x with exactly n decimals, rounded half away from zero on the digits of its 17-decimal
// (below 10) or 18-significant-digit form, so 2.675 (stored just below) gives 2,67 and
// 0.125 gives 0,13. NaN gives "Nan", infinities "+Inf" and "-Inf".
QString FloatToStrDec(double x, int n);
QString FloatToStrDecSep(double x, int n, QChar sep);
// Accepts "." and "," as decimal separator and drops every other character except digits and
// "-"; an "E" right between the digits of a number and those of an exponent is the exponent
// ("1E15", "2,5e-3"), so the general form reads back. Empty text gives 0. Throws
// ConversionError when what remains is no number or lies outside the range of a double.
double StrToFloatLenient(const QString& text);
// The digits of v filled with "0" on the left up to n characters, cut to n when longer
// (123 to 2 gives "12"). A negative value keeps its "-" in front of the filled digits.
QString IntToStrZero(long long v, int n);
QString DateToYYYYMMDD(const QDate& date);
QString WordToBitString(quint16 w);
QString PadToWidth(const QString& text, int n);
QString GetField(QChar sep, int n, const QString& text);
QString GetCommaField(const QString& text, int n);
int GetCommaFieldInt(const QString& text, int n);
QString CommaListToLines(const QString& text);
QString TextToKey(const QString& text);
QString TextToIdent(const QString& text);
bool IsTrueText(const QString& text);
QString BoolToText(bool b);
QString ReplaceFirstText(const QString& text, const QString& oldText, const QString& newText);
// Replaces every occurrence of old (ASCII case ignored) in one pass from left to right; text
// produced by a replacement is not searched again ("aaaa", "aa" -> "a" gives "aa"; "aab",
// "ab" -> "bbaa" gives "abbaa").
QString ReplaceAllText(const QString& text, const QString& oldText, const QString& newText);
QString RemoveChar(QChar ch, const QString& text);
// Position (from 1) of the last path separator ("\" or "/"), 0 when there is none.
int LastBackslashPos(const QString& text);
bool SplitLastPathPart(const QString& path, QString& folder, QString& name);
QString ShowControlChars(const QString& text);
QString ReplaceControlChars(const QString& text);

// The general form with up to 15 significant digits and the current decimal separator
// (1.6 gives "1,6", 5000 gives "5000", 0.00001 gives "1E-5"); defaults of number settings.
QString FloatToStrGeneral(double x);
// Decimal integer with an optional sign, blanks around it allowed, within 32 bits. False (and
// value unchanged) for anything else.
bool TextToInt(const QString& text, int& value);

// ASCII-only casing, comparison and search, and trimming of every code up to 0x20.
QString AsciiUpper(const QString& text);
bool SameTextAscii(const QString& a, const QString& b);
bool StartsWithAscii(const QString& text, const QString& prefix);
// Index (from 0) of needle in text at or after from, ASCII case ignored; -1 when absent.
qsizetype IndexOfAscii(const QString& text, const QString& needle, qsizetype from = 0);
QString TrimText(const QString& text);

// Rounds to the nearest integer, halves to the even neighbour (commands, indexes).
long long RoundHalfEven(double x);
// x * factor rounded once, from the exact product: 20.05 * 10 gives 201, because the stored
// 20.05 lies just above 20.05, although the product rounded to a double is exactly 200.5.
long long RoundProductHalfEven(double x, double factor);
