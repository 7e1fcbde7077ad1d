#pragma once

#include <QByteArray>
#include <QString>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

// The far end of a pseudo-terminal: the window opens the slave as its serial port, the test
// reads what was sent and answers like the head.
class PtyPeer {
 public:
  PtyPeer() {
    m_master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_master >= 0 && grantpt(m_master) == 0 && unlockpt(m_master) == 0) {
      m_slavePath = QString::fromLocal8Bit(ptsname(m_master));
    }
  }
  ~PtyPeer() {
    if (m_master >= 0) {
      close(m_master);
    }
  }
  PtyPeer(const PtyPeer&) = delete;
  PtyPeer& operator=(const PtyPeer&) = delete;

  bool isValid() const { return !m_slavePath.isEmpty(); }
  const QString& slavePath() const { return m_slavePath; }

  // Everything received since the last call.
  QString take() {
    QByteArray received;
    char buffer[4096];
    for (;;) {
      const ssize_t count = read(m_master, buffer, sizeof buffer);
      if (count <= 0) {
        break;
      }
      received.append(buffer, count);
    }
    return QString::fromLatin1(received);
  }

  void send(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    [[maybe_unused]] const ssize_t written = write(m_master, bytes.constData(), bytes.size());
  }

 private:
  int m_master = -1;
  QString m_slavePath;
};
