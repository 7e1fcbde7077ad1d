#pragma once

#include "head/fault_switches.h"

#include <string>
#include <string_view>
#include <vector>

namespace kt480sim {

// Pulse parameters in the head's units, as the "P" command carries them.
struct PulseParameters {
  int currentX10 = 100;  // load current, 0.1 A
  int durationUs = 100;
  int riseUs = 10;
  int gateMa = 100;
  int gateX100 = 1500;  // gate voltage, 0.01 V
};

// The head's limits; a "P" command outside them is refused with the error code named here.
namespace head_limits {
inline constexpr int kMaxCurrentX10 = 8000;  // E1: 0 ... 800 A
inline constexpr int kMinDurationUs = 100;   // E2: 100 ... 5000 µs
inline constexpr int kMaxDurationUs = 5000;
inline constexpr int kMinRiseUs = 1;  // E3: 1 ... 5000 µs
inline constexpr int kMaxRiseUs = 5000;
inline constexpr int kDefaultRiseUs = 10;  // rise time when "P" carries none
inline constexpr int kMinGateMa = 1;       // E4: 1 ... 1000 mA
inline constexpr int kMaxGateMa = 1000;
inline constexpr int kMaxGateX100 = 2000;  // E5: 0 ... 20 V
}  // namespace head_limits

// Error replies "E" + digit.
enum class HeadError {
  Current = 1,
  Duration = 2,
  Rise = 3,
  GateCurrent = 4,
  GateVoltage = 5,
  Malformed = 6,  // "P" without four or five plain decimal numbers
  Unknown = 7,    // any other command
  TooLong = 8,    // more than kMaxCommandLength characters without ";"
};

inline constexpr std::size_t kMaxCommandLength = 64;
inline constexpr std::string_view kIdentification = "KT480 SIM V1.0#";

// Index 0 ... 3 of the smallest current range (100, 200, 400, 800 A) that holds the current
// with 10 % headroom for overshoot; currents beyond 720 A use the 800 A range.
int CurrentRangeIndex(int currentX10);

// The head's side of the command link: takes received bytes, answers complete commands.
class HeadProtocol {
 public:
  struct Outcome {
    std::string reply;  // empty: nothing to send
    bool fire = false;  // "S": fire one pulse with parameters()
  };

  explicit HeadProtocol(const FaultSwitches& faults) : faults_(faults) {}

  // Consumes bytes; returns one outcome per complete command, in order.
  std::vector<Outcome> receive(std::string_view bytes);
  const PulseParameters& parameters() const { return params_; }
  int currentRange() const { return CurrentRangeIndex(params_.currentX10); }
  // Status field of the echo: 1 when the last pulse drove the device to the voltage limit.
  void setLastPulseCompliance(bool compliance) { lastCompliance_ = compliance; }

 private:
  Outcome execute(std::string_view command);
  Outcome takeParameters(std::string_view fields);
  std::string echo() const;

  const FaultSwitches& faults_;
  PulseParameters params_;
  std::string pending_;
  bool discarding_ = false;
  bool lastCompliance_ = false;
};

std::string ErrorReply(int code);

}  // namespace kt480sim
