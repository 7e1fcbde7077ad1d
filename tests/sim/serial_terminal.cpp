/*
 * Lets a test drive a serial device directly: the constructor opens the path raw at 57600 baud,
 * write pushes bytes until all are sent or a write fails, and each read method waits with poll
 * against one fixed deadline. A silent line therefore ends a read instead of blocking it. readFor
 * joins what readPieces returns.
 */
#include "serial_terminal.h"

#include <algorithm>
#include <chrono>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Clamped at 0 because a negative poll timeout would wait forever; a deadline already 30 ms past
// gives 0, a check that returns at once.
int Remaining(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count()));
}

}  // namespace

SerialTerminal::SerialTerminal(const std::string& path) {
  fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0) {
    return;
  }
  termios tio{};
  tcgetattr(fd_, &tio);
  cfmakeraw(&tio);
  // cfmakeraw does not set these: CLOCAL ignores modem control lines and CREAD enables the
  // receiver.
  tio.c_cflag |= CLOCAL | CREAD;
  cfsetispeed(&tio, B57600);
  cfsetospeed(&tio, B57600);
  tcsetattr(fd_, TCSANOW, &tio);
}

SerialTerminal::~SerialTerminal() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

void SerialTerminal::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    // A partial write loops with the remainder; a failed or zero-byte write ends the call with the
    // rest unsent.
    if (n <= 0) {
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

std::string SerialTerminal::readReplies(int count, int timeoutMs) {
  std::string data;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  // Counting over all data means one chunk holding several replies counts them all; count 2 with
  // chunks "A#B" then "#" ends after the second read, and bytes after the last '#' stay in the
  // result.
  while (std::count(data.begin(), data.end(), '#') < count) {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, Remaining(deadline)) <= 0) {
      break;
    }
    char buffer[4096];
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n <= 0) {
      break;
    }
    data.append(buffer, static_cast<std::size_t>(n));
  }
  return data;
}

std::vector<std::string> SerialTerminal::readPieces(int durationMs, int maxPieces) {
  std::vector<std::string> pieces;
  const auto deadline = Clock::now() + std::chrono::milliseconds(durationMs);
  // Each read() result stays its own piece, so a test sees how the bytes were split.
  while (static_cast<int>(pieces.size()) < maxPieces) {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, Remaining(deadline)) <= 0) {
      return pieces;
    }
    char buffer[4096];
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n <= 0) {
      return pieces;
    }
    pieces.emplace_back(buffer, static_cast<std::size_t>(n));
  }
  return pieces;
}

std::string SerialTerminal::readFor(int durationMs) {
  std::string data;
  for (const std::string& piece : readPieces(durationMs)) {
    data += piece;
  }
  return data;
}
