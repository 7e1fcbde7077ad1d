#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

// A pseudo-terminal standing in for the head's end of the cable: the program opens slavePath()
// as its serial port, the test reads and writes the master side. Linux test support only.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    m_master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_master >= 0 && grantpt(m_master) == 0 && unlockpt(m_master) == 0) {
      m_slavePath = QString::fromLocal8Bit(ptsname(m_master));
    }
  }
  ~PseudoTerminal() { closeMaster(); }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  // The head's end of the line goes away.
  void closeMaster() {
    if (m_master >= 0) {
      ::close(m_master);
      m_master = -1;
    }
  }

  bool valid() const { return !m_slavePath.isEmpty(); }
  const QString& slavePath() const { return m_slavePath; }

  void write(const QByteArray& bytes) const {
    [[maybe_unused]] const ssize_t written = ::write(m_master, bytes.constData(), bytes.size());
  }

  // Everything received since the last read, without waiting.
  QByteArray take() const {
    QByteArray received;
    char buffer[4096];
    for (;;) {
      const ssize_t count = ::read(m_master, buffer, sizeof buffer);
      if (count <= 0) {
        break;
      }
      received.append(buffer, count);
    }
    return received;
  }

  // Everything the program sent within the time, while its events keep running.
  QByteArray readFor(int milliseconds) const {
    QByteArray received;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      pollfd fd{m_master, POLLIN, 0};
      if (::poll(&fd, 1, 5) > 0 && (fd.revents & POLLIN) != 0) {
        received.append(take());
      }
    }
    return received;
  }

 private:
  int m_master = -1;
  QString m_slavePath;
};
