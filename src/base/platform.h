#pragma once

#include <QChar>
#include <QString>

// What differs between the operators' Windows PCs and a Linux build, in one place.

// Default of the setting Port (section COMPORT).
QString DefaultSerialPortName();
// Default of the setting Handyscope_dll (section PROGRAMM).
QString DefaultScopeLibraryName();
// Separator used when the program builds a path ("\" on Windows, "/" elsewhere).
QChar PathSeparator();
// True for "\" and "/": both are accepted when a path is taken apart.
bool IsPathSeparator(QChar ch);
// True when the folder is the root of a file system (a drive root such as C:\ on Windows).
bool IsFileSystemRoot(const QString& folder);
