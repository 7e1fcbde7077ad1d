#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kt480sim {

// The listening Unix-domain socket of the oscilloscope side.
class SocketListener {
 public:
  SocketListener() = default;
  SocketListener(const SocketListener&) = delete;
  SocketListener& operator=(const SocketListener&) = delete;
  ~SocketListener();

  // A socket file left by a bench that no longer runs is replaced; a live one is refused.
  bool listen(const std::string& path, std::string& error);
  void close();  // also removes the socket file
  int fd() const { return fd_; }
  // A new connection, non-blocking; -1 when none waits.
  int accept();

 private:
  int fd_ = -1;
  std::string path_;
};

// One connection: request lines in, reply lines and records out, both without blocking.
class SocketClient {
 public:
  explicit SocketClient(int fd) : fd_(fd) {}
  SocketClient(const SocketClient&) = delete;
  SocketClient& operator=(const SocketClient&) = delete;
  ~SocketClient();

  int fd() const { return fd_; }
  // Reads what arrived; false when the peer has gone or sent an over-long line.
  bool receive();
  // The next complete request line, without its "\n".
  std::optional<std::string> nextLine();
  void send(std::string_view bytes);
  // Writes what the socket takes; false when the peer has gone.
  bool flush();
  bool hasOutput() const { return sent_ < output_.size(); }

 private:
  int fd_;
  std::string input_;
  std::string output_;
  std::size_t sent_ = 0;
};

}  // namespace kt480sim
