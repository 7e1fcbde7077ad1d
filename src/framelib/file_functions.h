#pragma once

#include <QString>

// Both expand path variables in their file names first.

// Copies source to destination; a source in the SZDD compressed-file format is expanded, any
// other file copied unchanged. True when the copy succeeded.
bool CopyFileExpanded(const QString& source, const QString& destination);
// Deletes the file in up to six stages, telling the operator about each failed attempt.
// True when the file is gone.
bool ForceDeleteFile(const QString& fileName);
