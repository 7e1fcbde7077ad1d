/*
 * Chooses per platform, at compile time, the default serial port, the scope library name and the
 * path separator, and tests for path separators and file-system roots.
 */
#include "base/platform.h"

#include <QDir>

QString DefaultSerialPortName() {
#ifdef Q_OS_WIN
  return QStringLiteral("COM1");
#else
  return QStringLiteral("/dev/ttyS0");
#endif
}

QString DefaultScopeLibraryName() {
#ifdef Q_OS_WIN
  return QStringLiteral("HS4.DLL");
#else
  return QStringLiteral("libhs4.so");
#endif
}

QChar PathSeparator() {
#ifdef Q_OS_WIN
  return QLatin1Char('\\');
#else
  return QLatin1Char('/');
#endif
}

bool IsPathSeparator(QChar ch) {
  return ch == QLatin1Char('\\') || ch == QLatin1Char('/');
}

bool IsFileSystemRoot(const QString& folder) {
  // An empty folder is never a root; QDir would otherwise read an empty path as the current
  // directory.
  if (folder.isEmpty()) {
    return false;
  }
  return QDir(folder).isRoot();
}
