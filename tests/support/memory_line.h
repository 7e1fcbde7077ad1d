#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QMetaObject>
#include <QPointer>

#include <algorithm>
#include <cstring>

// One end of an in-memory serial line. What one end writes, the other end receives; like a
// serial port, it reports received bytes from the event loop, one readyRead per write, and a
// closed end receives nothing.
class MemoryLineEnd : public QIODevice {
 public:
  void connectTo(MemoryLineEnd* peer) { m_peer = peer; }

  // Makes open() fail, as a port that is missing or taken.
  void setOpenRefused(bool refused) { m_openRefused = refused; }

  bool open(OpenMode mode) override { return !m_openRefused && QIODevice::open(mode); }
  void close() override {
    QIODevice::close();
    m_incoming.clear();
  }
  bool isSequential() const override { return true; }
  qint64 bytesAvailable() const override { return m_incoming.size() + QIODevice::bytesAvailable(); }

  // Everything received so far, taken out of the device.
  QByteArray takeAll() { return isOpen() ? readAll() : QByteArray(); }

 protected:
  qint64 readData(char* data, qint64 maxSize) override {
    const qint64 count = std::min<qint64>(maxSize, m_incoming.size());
    std::memcpy(data, m_incoming.constData(), static_cast<size_t>(count));
    m_incoming.remove(0, count);
    return count;
  }

  qint64 writeData(const char* data, qint64 size) override {
    if (m_peer != nullptr && m_peer->isOpen()) {
      m_peer->receive(QByteArray(data, size));
    }
    return size;
  }

 private:
  void receive(const QByteArray& bytes) {
    m_incoming += bytes;
    QMetaObject::invokeMethod(
        this,
        [self = QPointer<MemoryLineEnd>(this)] {
          if (self != nullptr && self->isOpen() && self->bytesAvailable() > 0) {
            emit self->readyRead();
          }
        },
        Qt::QueuedConnection);
  }

  QPointer<MemoryLineEnd> m_peer;
  QByteArray m_incoming;
  bool m_openRefused = false;
};

// Both ends of the line: the program's end for the link under test (closed, the link opens
// it) and the head's end for the test (open).
struct MemoryLine {
  MemoryLine() {
    program.connectTo(&head);
    head.connectTo(&program);
    head.open(QIODevice::ReadWrite);
  }

  MemoryLineEnd program;
  MemoryLineEnd head;
};
