/*
 * Runs the simulated bench: one poll loop watches a stop descriptor, the socket listener, every
 * scope connection and the pseudo-terminal, in that order. Bytes from the terminal go through
 * HeadProtocol, and each outcome's reply is shaped into delayed pieces and queued on the terminal.
 * An outcome that fires first serves any waiting socket requests, then builds one pulse and sends
 * a trigger line and a record to every armed connection. Socket lines are handled by answer(),
 * which arms, disarms, switches faults, reseeds the noise or reports state. A connection whose
 * socket fails is reset at once and erased only at the end of the loop pass.
 */
#include "bench/bench.h"

#include "model/pulse_shape.h"
#include "model/record_generator.h"

#include <cstdio>

#include <poll.h>

namespace kt480sim {

namespace {

// Identity the library reports to the program.
constexpr std::uint32_t kSerialNumber = 27480;
// Packs three fields into one word: the first in bits 16 and up, the second in bits 8 to 15 and
// the third in the low byte; the hello reply sends it as one decimal number.
constexpr std::uint32_t kCalibrationDate = (2024u << 16) | (5u << 8) | 14u;

// Converts the head's integer settings into physical units: current and gate voltage are held
// scaled, so currentX10 = 125 gives 12.5 A and gateX100 = 1500 gives 15.0 V, while the other
// fields pass unchanged.
HeadPulse ToPhysical(const PulseParameters& p) {
  HeadPulse pulse;
  pulse.currentA = p.currentX10 / 10.0;
  pulse.durationUs = p.durationUs;
  pulse.riseUs = p.riseUs;
  pulse.gateCurrentMa = p.gateMa;
  pulse.gateV = p.gateX100 / 100.0;
  return pulse;
}

ScopeSetup ToSetup(const wire::ArmRequest& arm) {
  ScopeSetup setup;
  setup.sampleRateHz = arm.sampleRateHz;
  setup.recordLength = arm.recordLength;
  setup.postSamples = arm.postSamples;
  setup.sensitivityV = arm.sensitivityV;
  setup.resolutionBits = arm.resolutionBits;
  return setup;
}

// Makes received bytes readable for the trace: printable ASCII stays as it is, and every other
// byte becomes two hex digits in angle brackets, so a carriage return shows as <0D>.
std::string Printable(const std::string& bytes) {
  std::string text;
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7f) {
      text += static_cast<char>(c);
    } else {
      char code[8];
      std::snprintf(code, sizeof code, "<%02X>", c);
      text += code;
    }
  }
  return text;
}

}  // namespace

// Members are built in declaration order, and faults_ is declared before head_, so head_ receives
// an already constructed switch set; the shaper's seed is derived from the same --seed, so one
// number fixes both reply shaping and noise.
Bench::Bench(const BenchOptions& options)
    : options_(options),
      head_(faults_),
      shaper_(options.seed ^ 0x6b74343830ULL),
      model_(options.device),
      noise_(options.seed) {}

// Faults from the command line are applied before anything listens; when the terminal cannot be
// opened, the socket that already listens is closed, which also removes its file.
bool Bench::start(std::string& error) {
  for (const std::string& fault : options_.faults) {
    if (!faults_.setAssignment(fault, error)) {
      return false;
    }
  }
  if (!listener_.listen(options_.socketPath, error)) {
    return false;
  }
  if (!terminal_.open(options_.portPath, error)) {
    listener_.close();
    return false;
  }
  return true;
}

void Bench::run(int stopFd) {
  while (true) {
    // The list is rebuilt on every pass because connections come and go: index 0 is the stop
    // descriptor, 1 the listener, 2 through 2+n-1 the connections in vector order, and the
    // terminal last.
    std::vector<pollfd> fds;
    fds.push_back({stopFd, POLLIN, 0});
    fds.push_back({listener_.fd(), POLLIN, 0});
    for (const Connection& c : connections_) {
      fds.push_back(
          {c.socket->fd(), static_cast<short>(POLLIN | (c.socket->hasOutput() ? POLLOUT : 0)), 0});
    }
    // The terminal comes last: requests that arrived on the socket before a command on the line
    // (the scope armed before "S") are served first.
    fds.push_back(
        {terminal_.fd(), static_cast<short>(POLLIN | (terminal_.blocked() ? POLLOUT : 0)), 0});
    // While the terminal is blocked, the loop waits for POLLOUT with no timeout; otherwise it
    // wakes when the next delayed reply piece is due, or waits indefinitely (-1) when none is
    // queued.
    const int timeout = terminal_.blocked() ? -1 : terminal_.msUntilNextPiece();
    if (::poll(fds.data(), fds.size(), timeout) < 0) {
      continue;
    }
    // Any event on the stop descriptor, even an error flag, ends the loop before anything else is
    // served.
    if (fds[0].revents != 0) {
      break;
    }
    // Only the connections that were polled are checked; those accepted later in this pass have no
    // slot in fds until the next pass.
    const std::size_t polled = connections_.size();
    for (std::size_t i = 0; i < polled; ++i) {
      if (fds[2 + i].revents != 0) {
        serveConnection(connections_[i]);
      }
    }
    if (fds[1].revents & POLLIN) {
      for (int fd = listener_.accept(); fd >= 0; fd = listener_.accept()) {
        connections_.push_back({std::make_unique<SocketClient>(fd), false, {}});
      }
    }
    if (fds.back().revents & POLLIN) {
      serveTerminal();
    }
    // Flushing runs on every pass, not only on POLLOUT, because delayed pieces become due through
    // time alone.
    terminal_.flush();
    for (Connection& c : connections_) {
      if (c.socket && !c.socket->flush()) {
        c.socket.reset();
      }
    }
    // Erasing happens only here, after every indexed access to fds, so during the pass the
    // positions in fds stay matched to connections_ even when a socket has been reset.
    std::erase_if(connections_, [](const Connection& c) { return !c.socket; });
  }
  // Closing the terminal removes its link, and closing the listener removes the socket file.
  terminal_.close();
  listener_.close();
  connections_.clear();
}

void Bench::serveTerminal() {
  const std::string received = terminal_.read();
  if (received.empty()) {
    return;
  }
  trace("<-", received);
  // Outcomes are handled in the order receive returns them; each may carry a reply, a fire flag,
  // or both, and the reply is queued before any pulse it triggers.
  for (const HeadProtocol::Outcome& outcome : head_.receive(received)) {
    if (!outcome.reply.empty()) {
      const std::vector<ReplyPiece> pieces = shaper_.shape(outcome.reply, faults_);
      for (const ReplyPiece& piece : pieces) {
        trace("->", piece.bytes);
      }
      terminal_.send(pieces);
    }
    if (outcome.fire) {
      // The program arms the scope before it sends "S"; a request that arrived between two
      // checks of the event loop is taken in before the pulse.
      for (Connection& connection : connections_) {
        serveConnection(connection);
      }
      fire();
    }
  }
}

// Reads what has arrived and answers every complete line in order; when the peer has gone or sent
// an over-long line, the socket is reset and the run loop erases the connection later. This can
// run twice in one pass, once from serveTerminal and once from the loop.
void Bench::serveConnection(Connection& connection) {
  if (!connection.socket || !connection.socket->receive()) {
    connection.socket.reset();
    return;
  }
  while (auto line = connection.socket->nextLine()) {
    connection.socket->send(answer(connection, *line) + "\n");
  }
}

// The first word selects the request and is removed, so the handlers below see only its arguments;
// a seed request with one number leaves words holding just that number.
std::string Bench::answer(Connection& connection, const std::string& line) {
  std::vector<std::string_view> words = wire::SplitWords(line);
  if (words.empty()) {
    return std::string(wire::kError) + " empty request";
  }
  const std::string_view request = words.front();
  words.erase(words.begin());
  if (request == wire::kHello) {
    return std::string(wire::kInstrument) + " " + std::to_string(kSerialNumber) + " " +
           std::to_string(kCalibrationDate);
  }
  if (request == wire::kArm) {
    const auto arm = wire::ParseArm(words);
    if (!arm) {
      return std::string(wire::kError) + " invalid ARM";
    }
    // A new arm replaces any earlier one on this connection, so only the latest request is served
    // at the next pulse.
    connection.armed = true;
    connection.arm = *arm;
    return std::string(wire::kArmed) + " " + std::to_string(arm->id);
  }
  if (request == wire::kDisarm) {
    connection.armed = false;
    return std::string(wire::kDisarmed);
  }
  if (request == wire::kFault) {
    return applyFaults(words);
  }
  if (request == wire::kSeed) {
    const auto seed = words.size() == 1 ? wire::ParseUnsigned(words[0]) : std::nullopt;
    if (!seed) {
      return std::string(wire::kError) + " SEED needs one number";
    }
    noise_.reseed(*seed);
    return std::string(wire::kOk);
  }
  if (request == wire::kState) {
    return describeState();
  }
  return std::string(wire::kError) + " unknown request";
}

std::string Bench::applyFaults(const std::vector<std::string_view>& words) {
  if (words.empty()) {
    return std::string(wire::kError) + " FAULT needs reset or key=value";
  }
  // All or nothing: a request with one bad switch changes none.
  FaultSwitches next = faults_;
  std::string error;
  for (std::string_view word : words) {
    // A reset clears every switch, yet assignments after it in the same request still apply, so
    // "reset k=v" leaves only k set.
    if (word == "reset") {
      next = FaultSwitches{};
    } else if (!next.setAssignment(std::string(word), error)) {
      return std::string(wire::kError) + " " + error;
    }
  }
  faults_ = next;
  return std::string(wire::kOk);
}

std::string Bench::describeState() const {
  const PulseParameters& p = head_.parameters();
  return std::string(wire::kState) + " current_x10=" + std::to_string(p.currentX10) +
         " duration_us=" + std::to_string(p.durationUs) + " rise_us=" + std::to_string(p.riseUs) +
         " gate_ma=" + std::to_string(p.gateMa) + " gate_x100=" + std::to_string(p.gateX100) +
         " range=" + std::to_string(head_.currentRange()) + " pulses=" + std::to_string(pulses_);
}

// The pulse is counted and its compliance recorded even when the noTrigger fault keeps every scope
// silent, so the state report still reflects the shot.
void Bench::fire() {
  const PulseShape shape(model_, ToPhysical(head_.parameters()));
  PulseNoise noise = noise_.nextPulse();
  ++pulses_;
  head_.setLastPulseCompliance(shape.reachesCompliance());
  if (faults_.noTrigger) {
    return;
  }
  // One buffer is reused: GenerateRecord fills it for each armed scope's own setup in turn.
  std::vector<std::uint16_t> record;
  for (Connection& c : connections_) {
    if (!c.socket || !c.armed) {
      continue;
    }
    // Arming is one-shot: the connection must arm again before it receives another pulse.
    c.armed = false;
    const std::string id = std::to_string(c.arm.id);
    c.socket->send(std::string(wire::kTrigger) + " " + id + "\n");
    // The trigger line is pushed out at once, ahead of the record that is built next.
    c.socket->flush();
    // Every armed scope sees the same pulse with the same noise.
    PulseNoise channelNoise = noise;
    GenerateRecord(shape, ToSetup(c.arm), head_.currentRange(), channelNoise, record);
    c.socket->send(std::string(wire::kRecord) + " " + id + " " +
                   std::to_string(c.arm.recordLength) + "\n");
    // The record follows its header line as raw 16-bit samples in host byte order, record.size()
    // times two bytes.
    c.socket->send(std::string_view(reinterpret_cast<const char*>(record.data()),
                                    record.size() * sizeof(std::uint16_t)));
  }
}

void Bench::trace(const char* direction, const std::string& bytes) const {
  if (options_.verbose) {
    std::fprintf(stderr, "kt480-bench %s %s\n", direction, Printable(bytes).c_str());
  }
}

}  // namespace kt480sim
