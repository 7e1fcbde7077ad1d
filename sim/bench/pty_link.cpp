/*
 * Serves the head's end of the serial line through a pseudo-terminal. open creates the master,
 * opens and configures the slave, and links the slave at the requested path. Replies are queued as
 * timed pieces: send schedules each piece after the previous piece's delay, flush writes the due
 * pieces without blocking and records whether the line refused bytes, and msUntilNextPiece gives
 * the event loop its poll timeout. close undoes open and drops all queued output.
 */
#include "bench/pty_link.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace kt480sim {

namespace {

// Replies beyond this are dropped while the program does not read (a flood of garbage must not
// make the bench grow without bound).
constexpr std::size_t kMaxQueuedBytes = 64 * 1024;

// Puts the slave into raw 8-bit mode at 57600 baud, with no parity, one stop bit and no hardware
// or software flow control; a read returns as soon as one byte is there.
bool MakeRaw(int fd) {
  termios tio{};
  if (tcgetattr(fd, &tio) != 0) {
    return false;
  }
  cfmakeraw(&tio);
  tio.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
  tio.c_cflag |= CS8 | CLOCAL | CREAD;
  tio.c_iflag &= ~(IXON | IXOFF | IXANY);
  tio.c_cc[VMIN] = 1;
  tio.c_cc[VTIME] = 0;
  cfsetispeed(&tio, B57600);
  cfsetospeed(&tio, B57600);
  return tcsetattr(fd, TCSANOW, &tio) == 0;
}

}  // namespace

PtyLink::~PtyLink() {
  close();
}

// Every failure path calls close, which releases whatever was already opened, so a failed open
// leaves no descriptor behind.
bool PtyLink::open(const std::string& linkPath, std::string& error) {
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  char name[128] = {};
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0 ||
      ptsname_r(master_, name, sizeof name) != 0) {
    error = std::string("cannot create a pseudo-terminal: ") + std::strerror(errno);
    close();
    return false;
  }
  slaveName_ = name;
  slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave_ < 0 || !MakeRaw(slave_)) {
    error = "cannot set up " + slaveName_ + ": " + std::strerror(errno);
    close();
    return false;
  }
  // A stale link of an earlier run is replaced; anything else at that path is left alone.
  struct stat st {};
  if (lstat(linkPath.c_str(), &st) == 0) {
    if (!S_ISLNK(st.st_mode)) {
      error = linkPath + " exists and is not a link";
      close();
      return false;
    }
    ::unlink(linkPath.c_str());
  }
  if (::symlink(slaveName_.c_str(), linkPath.c_str()) != 0) {
    error = "cannot link " + linkPath + ": " + std::strerror(errno);
    close();
    return false;
  }
  linkPath_ = linkPath;
  return true;
}

// The link is removed only while it still points to this terminal's slave, so a link that another
// run has replaced is left alone.
void PtyLink::close() {
  if (!linkPath_.empty()) {
    char target[256] = {};
    const ssize_t n = ::readlink(linkPath_.c_str(), target, sizeof target - 1);
    if (n > 0 && slaveName_ == std::string(target, static_cast<std::size_t>(n))) {
      ::unlink(linkPath_.c_str());
    }
    linkPath_.clear();
  }
  if (slave_ >= 0) {
    ::close(slave_);
    slave_ = -1;
  }
  if (master_ >= 0) {
    ::close(master_);
    master_ = -1;
  }
  output_.clear();
  queuedBytes_ = 0;
}

// Reads until the non-blocking master reports no more data, end of file or an error other than
// EINTR; whatever has been gathered is returned, empty when nothing was waiting.
std::string PtyLink::read() {
  std::string data;
  char buffer[4096];
  while (true) {
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n > 0) {
      data.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) {
      continue;
    }
    return data;
  }
}

void PtyLink::send(const std::vector<ReplyPiece>& pieces) {
  std::size_t size = 0;
  for (const ReplyPiece& piece : pieces) {
    size += piece.bytes.size();
  }
  // A reply that does not fit is dropped whole, never cut: with 65,500 bytes queued, a 100-byte
  // reply is skipped entirely.
  if (queuedBytes_ + size > kMaxQueuedBytes) {
    return;
  }
  // Delays add up: a new reply starts at whichever is later, now or the last queued piece; pieces
  // with delays 0 and 5 ms queued at time t fall due at t and t+5 ms.
  Clock::time_point due =
      output_.empty() ? Clock::now() : std::max(Clock::now(), output_.back().due);
  for (const ReplyPiece& piece : pieces) {
    due += std::chrono::milliseconds(piece.delayMs);
    output_.push_back({due, piece.bytes});
    queuedBytes_ += piece.bytes.size();
  }
}

// blocked_ is set when write returns EAGAIN or takes only part of a piece; the rest stays at the
// front, and the loop then polls for POLLOUT.
void PtyLink::flush() {
  blocked_ = false;
  const Clock::time_point now = Clock::now();
  while (!output_.empty() && output_.front().due <= now) {
    Pending& front = output_.front();
    const ssize_t n = ::write(master_, front.bytes.data(), front.bytes.size());
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        blocked_ = true;
        return;
      }
      // Any other write error drops the piece, so a failing line cannot stall the queue.
      queuedBytes_ -= front.bytes.size();
      output_.pop_front();
      continue;
    }
    queuedBytes_ -= static_cast<std::size_t>(n);
    front.bytes.erase(0, static_cast<std::size_t>(n));
    if (!front.bytes.empty()) {
      blocked_ = true;
      return;
    }
    output_.pop_front();
  }
}

int PtyLink::msUntilNextPiece() const {
  if (output_.empty()) {
    return -1;
  }
  // Rounds up, so a piece due in 0.3 ms gives 1 ms instead of 0 and the loop does not spin; pieces
  // already overdue give 0.
  const auto wait =
      std::chrono::ceil<std::chrono::milliseconds>(output_.front().due - Clock::now());
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, wait.count()));
}

}  // namespace kt480sim
