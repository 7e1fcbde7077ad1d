/*
 * Implements the scope side's Unix-domain socket. SocketListener binds and listens without
 * blocking and hands out accepted descriptors. SocketClient collects one connection's input into
 * lines and keeps its output until the peer takes it. The bench polls the descriptors, calls
 * receive and nextLine on readable connections, queues replies with send and calls flush on every
 * pass; a false from receive or flush ends the connection.
 */
#include "bench/socket_server.h"

#include "common/wire_format.h"

#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace kt480sim {

namespace {

// sun_path must hold the path plus its terminating zero, so a path of sizeof sun_path bytes or
// more is refused.
bool FillAddress(const std::string& path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof address.sun_path) {
    return false;
  }
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

// A record the peer does not read is dropped with the peer rather than held forever.
constexpr std::size_t kMaxPendingOutput = 256u * 1024u * 1024u;

}  // namespace

SocketListener::~SocketListener() {
  close();
}

bool SocketListener::listen(const std::string& path, std::string& error) {
  sockaddr_un address;
  if (!FillAddress(path, address)) {
    error = "socket path too long: " + path;
    return false;
  }
  struct stat st {};
  if (lstat(path.c_str(), &st) == 0) {
    if (!S_ISSOCK(st.st_mode)) {
      error = path + " exists and is not a socket";
      return false;
    }
    // A successful connect means a process still accepts on this file; a failed one marks the file
    // as stale, and it is unlinked before binding.
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool live =
        ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(probe);
    if (live) {
      error = "another bench is listening on " + path;
      return false;
    }
    ::unlink(path.c_str());
  }
  fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd_ < 0 || ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(fd_, 8) != 0) {
    error = "cannot listen on " + path + ": " + std::strerror(errno);
    if (fd_ >= 0) {
      ::close(fd_);
      fd_ = -1;
    }
    return false;
  }
  path_ = path;
  return true;
}

void SocketListener::close() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
    ::unlink(path_.c_str());
  }
}

int SocketListener::accept() {
  return ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
}

SocketClient::~SocketClient() {
  ::close(fd_);
}

// Drains the socket until it would block. The length check looks only at the bytes after the last
// newline, so many complete lines in one read pass, while a partial line longer than
// kMaxLineLength ends the connection.
bool SocketClient::receive() {
  char buffer[4096];
  while (true) {
    const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
    if (n > 0) {
      input_.append(buffer, static_cast<std::size_t>(n));
      const auto newline = input_.rfind('\n');
      const std::size_t unterminated =
          newline == std::string::npos ? input_.size() : input_.size() - newline - 1;
      if (unterminated > wire::kMaxLineLength) {
        return false;
      }
      continue;
    }
    if (n == 0) {
      return false;
    }
    if (errno == EINTR) {
      continue;
    }
    return errno == EAGAIN || errno == EWOULDBLOCK;
  }
}

std::optional<std::string> SocketClient::nextLine() {
  const auto newline = input_.find('\n');
  if (newline == std::string::npos) {
    return std::nullopt;
  }
  std::string line = input_.substr(0, newline);
  input_.erase(0, newline + 1);
  // A trailing carriage return is dropped, so lines ending in CRLF parse the same as lines ending
  // in LF.
  if (!line.empty() && line.back() == '\r') {
    line.pop_back();
  }
  return line;
}

// The buffer is emptied only once everything in it has been sent; otherwise new bytes go behind
// the unsent rest, which keeps the order.
void SocketClient::send(std::string_view bytes) {
  if (sent_ > 0 && sent_ == output_.size()) {
    output_.clear();
    sent_ = 0;
  }
  output_.append(bytes);
}

bool SocketClient::flush() {
  while (sent_ < output_.size()) {
    const ssize_t n = ::send(fd_, output_.data() + sent_, output_.size() - sent_, MSG_NOSIGNAL);
    if (n > 0) {
      sent_ += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // When the socket is full, the connection survives only while the unsent bytes stay within
      // kMaxPendingOutput.
      return output_.size() - sent_ <= kMaxPendingOutput;
    }
    return false;
  }
  output_.clear();
  sent_ = 0;
  return true;
}

}  // namespace kt480sim
