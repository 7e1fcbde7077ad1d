#pragma once

#include <string>
#include <string_view>
#include <vector>

// The program's end of the serial cable for tests: the bench's port opened raw, 57600 8N1.
class SerialTerminal {
 public:
  explicit SerialTerminal(const std::string& path);
  SerialTerminal(const SerialTerminal&) = delete;
  SerialTerminal& operator=(const SerialTerminal&) = delete;
  ~SerialTerminal();

  bool isOpen() const { return fd_ >= 0; }
  void write(std::string_view bytes);
  // Reads until `count` replies (each ended by "#") have arrived or the time is up.
  std::string readReplies(int count = 1, int timeoutMs = 2000);
  // What arrives within the time, in the pieces in which it arrived; at most maxPieces.
  std::vector<std::string> readPieces(int durationMs, int maxPieces = 1 << 30);
  std::string readFor(int durationMs);

 private:
  int fd_ = -1;
};
