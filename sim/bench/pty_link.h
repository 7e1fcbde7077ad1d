#pragma once

#include "head/reply_shaper.h"

#include <chrono>
#include <deque>
#include <string>
#include <vector>

namespace kt480sim {

// The head's end of the serial cable: a pseudo-terminal whose slave is linked at the port path
// the program opens. The bench keeps the slave open itself, so the master neither reports hang-up
// nor loses its settings while the program has the port closed.
class PtyLink {
 public:
  using Clock = std::chrono::steady_clock;

  PtyLink() = default;
  PtyLink(const PtyLink&) = delete;
  PtyLink& operator=(const PtyLink&) = delete;
  ~PtyLink();

  bool open(const std::string& linkPath, std::string& error);
  // Removes the link (when it still points to this terminal) and closes the terminal.
  void close();
  int fd() const { return master_; }

  // Reads what the program sent; empty when nothing is waiting.
  std::string read();
  // Schedules reply pieces behind those already waiting.
  void send(const std::vector<ReplyPiece>& pieces);
  // Writes the pieces that are due; blocked() tells whether the line took less than that.
  void flush();
  bool blocked() const { return blocked_; }
  // Milliseconds until the next piece is due, -1 when none waits.
  int msUntilNextPiece() const;

 private:
  struct Pending {
    Clock::time_point due;
    std::string bytes;
  };

  int master_ = -1;
  int slave_ = -1;
  std::string linkPath_;
  std::string slaveName_;
  std::deque<Pending> output_;
  std::size_t queuedBytes_ = 0;
  bool blocked_ = false;
};

}  // namespace kt480sim
