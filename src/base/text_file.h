#pragma once

#include <QString>
#include <QStringList>

// Whole-file text access in Windows-1252.

// Reads the file into *text. False when it cannot be opened or read.
bool readCp1252File(const QString& path, QString* text);
// Reads the file as lines (CR LF, LF or CR end a line; a final line end gives no empty line).
bool readCp1252Lines(const QString& path, QStringList* lines);
// Writes the text whole to a temporary file and renames it over the old one, so a failure
// (full disk, crash) never leaves a half-written file. False when anything failed; the old
// file is then unchanged.
bool writeCp1252FileAtomic(const QString& path, const QString& text);
// Removes what atomic writes of path left behind when the process was killed midway: the
// temporary copies path + "." + six letters. A suffix in one letter case only (a name like
// "MORVAK.INI.backup") is taken for the operator's own copy and kept; the temporary names mix
// upper and lower case with rare exceptions, which merely stay. Returns how many were removed.
int removeStaleWriteTemporaries(const QString& path);
// Writes each line followed by CR LF, atomically as above.
bool writeCp1252LinesAtomic(const QString& path, const QStringList& lines);
