#pragma once

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <utility>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

// Makes a file that cannot be deleted until release(): for root the file is marked immutable
// (root deletes whatever the permissions say), for others its folder loses its write bits.
// lock() is false where neither works (a file system without the attribute, no capability).
class UndeletableFile {
 public:
  explicit UndeletableFile(QString path) : m_path(std::move(path)) {}
  ~UndeletableFile() { release(); }
  UndeletableFile(const UndeletableFile&) = delete;
  UndeletableFile& operator=(const UndeletableFile&) = delete;

  bool lock() {
    if (geteuid() == 0) {
      m_immutable = setImmutable(true);
    } else {
      m_folder = QFileInfo(m_path).absolutePath();
      m_folderPermissions = QFile::permissions(m_folder);
      m_folderLocked = QFile::setPermissions(
          m_folder, m_folderPermissions & ~(QFileDevice::WriteOwner | QFileDevice::WriteUser |
                                            QFileDevice::WriteGroup | QFileDevice::WriteOther));
    }
    return m_immutable || m_folderLocked;
  }

  void release() {
    if (m_immutable) {
      setImmutable(false);
      m_immutable = false;
    }
    if (m_folderLocked) {
      QFile::setPermissions(m_folder, m_folderPermissions);
      m_folderLocked = false;
    }
  }

 private:
  bool setImmutable(bool on) const {
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) {
      return false;
    }
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
  }

  QString m_path;
  QString m_folder;
  QFileDevice::Permissions m_folderPermissions;
  bool m_immutable = false;
  bool m_folderLocked = false;
};
