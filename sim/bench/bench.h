#pragma once

#include "bench/bench_options.h"
#include "bench/pty_link.h"
#include "bench/socket_server.h"
#include "common/wire_format.h"
#include "head/fault_switches.h"
#include "head/head_protocol.h"
#include "head/reply_shaper.h"
#include "model/device_model.h"
#include "model/noise_source.h"

#include <memory>
#include <string>
#include <vector>

namespace kt480sim {

// The virtual bench: the head on the pseudo-terminal, the device under test, and the scope side
// on the socket, driven by one event loop.
class Bench {
 public:
  explicit Bench(const BenchOptions& options);

  // Opens the terminal and the socket; false with a message when either fails.
  bool start(std::string& error);
  // Serves until stopFd becomes readable (a signal arrived); then removes link and socket.
  void run(int stopFd);

 private:
  struct Connection {
    std::unique_ptr<SocketClient> socket;
    bool armed = false;
    wire::ArmRequest arm;
  };

  void serveTerminal();
  void serveConnection(Connection& connection);
  std::string answer(Connection& connection, const std::string& line);
  std::string applyFaults(const std::vector<std::string_view>& words);
  std::string describeState() const;
  void fire();
  void trace(const char* direction, const std::string& bytes) const;

  BenchOptions options_;
  FaultSwitches faults_;
  HeadProtocol head_;
  ReplyShaper shaper_;
  DeviceModel model_;
  NoiseSource noise_;
  PtyLink terminal_;
  SocketListener listener_;
  std::vector<Connection> connections_;
  std::uint64_t pulses_ = 0;
};

}  // namespace kt480sim
