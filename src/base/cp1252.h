#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

// Every file the program touches is Windows-1252 on disk. Inside the program text is QString;
// these functions convert at the file boundary. Characters that Windows-1252 cannot hold
// become "?".

QByteArray toCp1252(const QString& text);
QString fromCp1252(const QByteArray& bytes);

// True when every character of the text has a Windows-1252 code, so that the text reads back
// from a file as itself. A path that fails this must not be stored: it would come back with
// "?" in it and name another file or folder.
bool SurvivesCp1252(const QString& text);

// The Windows-1252 code of one character (0 ... 255), or '?' (0x3F) when it has none.
int cp1252Code(QChar ch);
// The character that a Windows-1252 code stands for (codes undefined in the code page map to
// the control character of the same number, as Windows does).
QChar cp1252Char(int code);
