/*
 * Copies files, expanding SZDD-compressed sources on the way, and deletes files that resist plain
 * removal. Both public functions first run their names through ExpandPathVariables. The copy reads
 * the whole source into memory, expands it when the SZDD header is found and writes it through
 * QSaveFile. The delete makes three attempts, reports each failure to the operator through
 * FrameNotice, and judges success only by whether the file still exists.
 */
#include "framelib/file_functions.h"

#include "base/text_utils.h"
#include "framelib/config_store.h"
#include "framelib/frame_hooks.h"
#include "framelib/szdd.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <filesystem>
#include <system_error>

namespace {

// The file's attributes in the Windows bit layout the notices show: read-only (bit 0) when
// the file cannot be written, hidden (bit 1), folder (bit 4).
quint16 fileAttributes(const QString& fileName) {
  const QFileInfo info(fileName);
  quint16 attributes = 0;
  if (!info.isWritable()) {
    attributes |= 0x0001;
  }
  if (info.isHidden()) {
    attributes |= 0x0002;
  }
  if (info.isDir()) {
    attributes |= 0x0010;
  }
  return attributes;
}

// A name that no longer exists counts as deleted, so deleting an absent file succeeds at once.
bool isGone(const QString& fileName) {
  return !QFileInfo(fileName).exists();
}

// The error code only keeps the call from throwing; success is judged afterwards by whether the
// file is still there.
bool removeByFileSystem(const QString& fileName) {
  std::error_code error;
  std::filesystem::remove(std::filesystem::path(fileName.toStdU16String()), error);
  return isGone(fileName);
}

}  // namespace

bool CopyFileExpanded(const QString& source, const QString& destination) {
  QFile in(ExpandPathVariables(source));
  if (!in.open(QIODevice::ReadOnly)) {
    return false;
  }
  QByteArray bytes = in.readAll();
  if (in.error() != QFileDevice::NoError) {
    return false;
  }
  if (IsSzddCompressed(bytes)) {
    QByteArray expanded;
    if (!ExpandSzdd(bytes, &expanded)) {
      return false;
    }
    bytes = expanded;
  }
  // QSaveFile writes to a temporary file and replaces the destination only on commit, so a failed
  // read, expansion or write leaves an existing destination as it was.
  QSaveFile out(ExpandPathVariables(destination));
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
    return false;
  }
  return out.commit();
}

bool ForceDeleteFile(const QString& fileName) {
  const QString name = ExpandPathVariables(fileName);
  if (isGone(name)) {
    return true;
  }
  if (QFile::remove(name)) {
    return true;
  }
  FrameNotice(name + FrameTranslate("<BR>konnte nicht gelöscht werden:(V1)<BR>Attributs: ") +
              WordToBitString(fileAttributes(name)));
  // Second attempt: adds owner write permission, which lifts a read-only state, then removes
  // again.
  QFile::setPermissions(
      name, QFile::permissions(name) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
  if (QFile::remove(name)) {
    return true;
  }
  FrameNotice(name + FrameTranslate("<BR>konnte nicht gelöscht werden(V2):<BR>Attributs: ") +
              WordToBitString(fileAttributes(name)));
  if (removeByFileSystem(name)) {
    return true;
  }
  FrameNotice(name + FrameTranslate("<BR>konnte nicht gelöscht werden(V3)"));
  return false;
}
