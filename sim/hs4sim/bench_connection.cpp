/*
 * Holds the library's side of the bench socket. open connects, trades HELLO for the identity and
 * starts readLoop on its own thread; arm and disarm send lines from the caller's thread, while
 * readLoop passes TRIG and RECORD lines to onTrigger and onRecord. mutex_ guards the acquisition
 * state both threads touch, and the arm id ties notices to the latest arming so late ones from an
 * earlier arming are dropped.
 */
#include "hs4sim/bench_connection.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace kt480sim {

namespace {

constexpr int kHandshakeTimeoutMs = 1000;

int Connect(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The path and its terminating zero must fit sun_path; a longer path fails instead of being cut
  // short.
  if (path.empty() || path.size() >= sizeof address.sun_path) {
    return -1;
  }
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    return -1;
  }
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Reads up to the first line within the time limit; `rest` keeps what followed it.
bool ReadLine(int fd, std::string& line, std::string& rest) {
  // One deadline covers the whole line, so several partial reads together still get one second at
  // most.
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kHandshakeTimeoutMs);
  std::string data;
  while (data.find('\n') == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd p{fd, POLLIN, 0};
    if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) {
      return false;
    }
    char buffer[512];
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) {
      return false;
    }
    data.append(buffer, static_cast<std::size_t>(n));
  }
  const auto newline = data.find('\n');
  line = data.substr(0, newline);
  // Bytes after the newline belong to later messages and are handed back instead of dropped.
  rest = data.substr(newline + 1);
  return true;
}

bool ReceiveAll(int fd, char* target, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::recv(fd, target, size, 0);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return false;
    }
    target += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

BenchConnection::~BenchConnection() {
  close();
}

bool BenchConnection::open(const std::string& socketPath, Identity& identity) {
  close();
  const int fd = Connect(socketPath);
  if (fd < 0) {
    return false;
  }
  const std::string hello = std::string(wire::kHello) + "\n";
  std::string line;
  std::string rest;
  if (::send(fd, hello.data(), hello.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(hello.size()) ||
      !ReadLine(fd, line, rest)) {
    ::close(fd);
    return false;
  }
  const auto words = wire::SplitWords(line);
  const auto serial = words.size() == 3 ? wire::ParseUnsigned(words[1]) : std::nullopt;
  const auto date = words.size() == 3 ? wire::ParseUnsigned(words[2]) : std::nullopt;
  // The reply must be exactly INSTRUMENT, serial and date; anything else closes the socket.
  if (words.empty() || words[0] != wire::kInstrument || !serial || !date) {
    ::close(fd);
    return false;
  }
  identity.serialNumber = static_cast<std::uint32_t>(*serial);
  identity.calibrationDate = static_cast<std::uint32_t>(*date);
  {
    std::lock_guard lock(mutex_);
    fd_ = fd;
    armed_ = false;
    complete_ = false;
  }
  // rest goes to the reader so messages that arrived with the identity line are processed.
  reader_ = std::thread(&BenchConnection::readLoop, this, fd, std::move(rest));
  return true;
}

void BenchConnection::close() {
  int fd = -1;
  {
    std::lock_guard lock(mutex_);
    fd = fd_;
    armed_ = false;
    complete_ = false;
  }
  // shutdown wakes the reader out of recv so the join returns; mutex_ is not held across the join
  // because the reader's handlers lock it.
  if (fd >= 0) {
    ::shutdown(fd, SHUT_RDWR);
  }
  if (reader_.joinable()) {
    reader_.join();
  }
  // Closing only after the join keeps the descriptor number from being reused while the reader
  // still reads it.
  if (fd >= 0) {
    ::close(fd);
  }
  std::lock_guard lock(mutex_);
  fd_ = -1;
}

bool BenchConnection::sendLine(const std::string& line) {
  // Called with mutex_ held by arm and disarm. MSG_NOSIGNAL turns a vanished peer into a failed
  // send instead of a signal; a short send counts as failure.
  if (fd_ < 0) {
    return false;
  }
  const std::string data = line + "\n";
  return ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(data.size());
}

bool BenchConnection::arm(wire::ArmRequest request) {
  std::lock_guard lock(mutex_);
  armed_ = false;
  complete_ = false;
  triggered_ = false;
  // Each arming gets a fresh id, so TRIG or RECORD lines still arriving for an earlier one fail
  // the id checks.
  request.id = ++lastArmId_;
  if (!sendLine(wire::FormatArm(request))) {
    return false;
  }
  armed_ = true;
  armId_ = request.id;
  recordLength_ = request.recordLength;
  // For example 10000 samples at 1 MHz give 10 ms.
  recordDuration_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
      static_cast<double>(request.recordLength) / request.sampleRateHz));
  return true;
}

void BenchConnection::disarm() {
  std::lock_guard lock(mutex_);
  const bool wasArmed = armed_;
  armed_ = false;
  complete_ = false;
  // Only an armed scope is told to stop, so repeated aborts send one line.
  if (wasArmed) {
    sendLine(std::string(wire::kDisarm));
  }
}

bool BenchConnection::running() const {
  std::lock_guard lock(mutex_);
  return armed_;
}

bool BenchConnection::readyLocked() const {
  // Needs mutex_ held. A record that arrives early is held back until the acquisition's real time
  // has passed since the trigger.
  return armed_ && complete_ && Clock::now() - triggerTime_ >= recordDuration_;
}

bool BenchConnection::ready() const {
  std::lock_guard lock(mutex_);
  return readyLocked();
}

bool BenchConnection::copyChannel(int channel, std::uint16_t* buffer) const {
  std::lock_guard lock(mutex_);
  if (!readyLocked() || channel < 1 || channel > wire::kChannels) {
    return false;
  }
  // Channels lie one after another, so channel 2 starts at recordLength_; buffer must hold
  // recordLength_ samples.
  const auto first = record_.begin() + static_cast<std::ptrdiff_t>(channel - 1) * recordLength_;
  std::copy(first, first + recordLength_, buffer);
  return true;
}

void BenchConnection::onTrigger(std::uint64_t id) {
  std::lock_guard lock(mutex_);
  // Only the first TRIG of the current arming sets the trigger time.
  if (armed_ && id == armId_ && !triggered_) {
    triggered_ = true;
    triggerTime_ = Clock::now();
  }
}

void BenchConnection::onRecord(std::uint64_t id, std::vector<std::uint16_t> record) {
  std::lock_guard lock(mutex_);
  if (!armed_ || id != armId_ || record.size() != std::size_t{recordLength_} * wire::kChannels) {
    return;
  }
  // Without a TRIG the record's arrival counts as the trigger, so ready waits one record duration
  // from now.
  if (!triggered_) {
    triggered_ = true;
    triggerTime_ = Clock::now();
  }
  record_ = std::move(record);
  complete_ = true;
}

// pending starts with what ReadLine read past the identity line. The loop ends on a closed or
// shut-down socket, on more than kMaxLineLength bytes without a newline, or on a bad RECORD
// header; other lines such as ARMED are ignored.
void BenchConnection::readLoop(int fd, std::string pending) {
  char chunk[65536];
  while (true) {
    const auto newline = pending.find('\n');
    if (newline == std::string::npos) {
      if (pending.size() > wire::kMaxLineLength) {
        break;
      }
      const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
      if (n < 0 && errno == EINTR) {
        continue;
      }
      if (n <= 0) {
        break;
      }
      pending.append(chunk, static_cast<std::size_t>(n));
      continue;
    }
    const std::string line = pending.substr(0, newline);
    pending.erase(0, newline + 1);
    const auto words = wire::SplitWords(line);
    if (words.size() == 2 && words[0] == wire::kTrigger) {
      if (const auto id = wire::ParseUnsigned(words[1])) {
        onTrigger(*id);
      }
    } else if (words.size() == 3 && words[0] == wire::kRecord) {
      const auto id = wire::ParseUnsigned(words[1]);
      const auto length = wire::ParseUnsigned(words[2]);
      if (!id || !length || *length > wire::kMaxRecordLength) {
        break;
      }
      std::vector<std::uint16_t> record(*length * wire::kChannels);
      const std::size_t bytes = record.size() * sizeof(std::uint16_t);
      char* target = reinterpret_cast<char*>(record.data());
      // Samples that came in with the header are taken from pending first; the rest is read
      // straight from the socket.
      const std::size_t buffered = std::min(bytes, pending.size());
      std::memcpy(target, pending.data(), buffered);
      pending.erase(0, buffered);
      if (!ReceiveAll(fd, target + buffered, bytes - buffered)) {
        break;
      }
      onRecord(*id, std::move(record));
    }
  }
}

}  // namespace kt480sim
