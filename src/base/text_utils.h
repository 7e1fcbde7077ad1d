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
};

TextSettings& textSettings();

// Raised by StrToFloatLenient for a text that is no number.
class ConversionError : public std::runtime_error {
 public:
  explicit ConversionError(const QString& text);
};

// The 14 words that IsTrueText accepts, in their fixed order.
const QStringList& TrueWords();

QString FloatToStrDec(double x, int n);
QString FloatToStrDecSep(double x, int n, QChar sep);
// Accepts "." and "," as decimal separator and drops every other character except digits and
// "-". Empty text gives 0. Throws ConversionError when what remains is no number.
double StrToFloatLenient(const QString& text);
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
QString ReplaceAllText(const QString& text, const QString& oldText, const QString& newText);
QString RemoveChar(QChar ch, const QString& text);
// Position (from 1) of the last path separator ("\" or "/"), 0 when there is none.
int LastBackslashPos(const QString& text);
bool SplitLastPathPart(const QString& path, QString& folder, QString& name);
QString ShowControlChars(const QString& text);
QString ReplaceControlChars(const QString& text);

// Rounds to the nearest integer, halves to the even neighbour (commands, indexes).
long long RoundHalfEven(double x);
