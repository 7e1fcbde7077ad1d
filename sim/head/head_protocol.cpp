/*
 * Parses the head's ";"-terminated command stream into replies and fire requests. receive collects
 * bytes in pending_ across calls and hands each finished command to execute, which answers V and
 * G, flags S as a pulse and passes P to takeParameters; only a P that passes every head_limits
 * check replaces params_. The fault switches, held by reference, alter the G reply, and
 * setLastPulseCompliance feeds its last field.
 */
#include "head/head_protocol.h"

#include <algorithm>
#include <array>
#include <optional>

namespace kt480sim {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsBlank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

// A plain decimal number of at most six digits, as the program sends them.
std::optional<int> ParseField(std::string_view text) {
  // Six digits keep the value at 999999 or less, so the sum cannot overflow; no sign is accepted,
  // so every field is zero or more.
  if (text.empty() || text.size() > 6) {
    return std::nullopt;
  }
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::string ErrorReply(int code) {
  return "E" + std::to_string(code) + "#";
}

int CurrentRangeIndex(int currentX10) {
  // The bounds are 90 % of 100, 200 and 400 A in 0.1 A; for example 1500 (150 A) is above 900 but
  // fits 1800, giving index 1.
  constexpr std::array<int, 3> kUpperX10 = {900, 1800, 3600};
  for (std::size_t i = 0; i < kUpperX10.size(); ++i) {
    if (currentX10 <= kUpperX10[i]) {
      return static_cast<int>(i);
    }
  }
  return 3;
}

std::vector<HeadProtocol::Outcome> HeadProtocol::receive(std::string_view bytes) {
  std::vector<Outcome> outcomes;
  for (char c : bytes) {
    if (c == ';') {
      // The ";" that closes an over-long run only ends discarding; no command is executed for it.
      if (discarding_) {
        discarding_ = false;
      } else {
        Outcome outcome = execute(TrimBlanks(pending_));
        // Commands that yield nothing, such as an accepted P, a muted G or an empty command, are
        // left out of the result.
        if (!outcome.reply.empty() || outcome.fire) {
          outcomes.push_back(std::move(outcome));
        }
      }
      pending_.clear();
      continue;
    }
    if (discarding_) {
      continue;
    }
    if (pending_.empty() && IsBlank(c)) {
      continue;
    }
    pending_ += c;
    if (pending_.size() > kMaxCommandLength) {
      // Whatever this is, it is not a command: drop it up to the next ";" and say so once.
      pending_.clear();
      discarding_ = true;
      outcomes.push_back({ErrorReply(static_cast<int>(HeadError::TooLong)), false});
    }
  }
  return outcomes;
}

HeadProtocol::Outcome HeadProtocol::execute(std::string_view command) {
  if (command.empty()) {
    return {};
  }
  if (command == "V") {
    return {std::string(kIdentification), false};
  }
  if (command == "G") {
    if (faults_.muteEcho) {
      return {};
    }
    if (faults_.echoError >= 0) {
      return {ErrorReply(faults_.echoError), false};
    }
    return {echo(), false};
  }
  if (command == "S") {
    return {{}, true};
  }
  if (command.front() == 'P') {
    return takeParameters(command.substr(1));
  }
  return {ErrorReply(static_cast<int>(HeadError::Unknown)), false};
}

HeadProtocol::Outcome HeadProtocol::takeParameters(std::string_view fields) {
  std::vector<int> values;
  while (true) {
    const auto comma = fields.find(',');
    const auto value = ParseField(fields.substr(0, comma));
    // A sixth field is refused before it is stored.
    if (!value || values.size() == 5) {
      return {ErrorReply(static_cast<int>(HeadError::Malformed)), false};
    }
    values.push_back(*value);
    if (comma == std::string_view::npos) {
      break;
    }
    fields.remove_prefix(comma + 1);
  }
  if (values.size() < 4) {
    return {ErrorReply(static_cast<int>(HeadError::Malformed)), false};
  }
  PulseParameters next;
  next.currentX10 = values[0];
  next.durationUs = values[1];
  // With five fields the third is the rise time; with four the default is used and the gate fields
  // move up one place. "P1500,200,100,1200" gives 150 A, 200 µs, 10 µs rise, 100 mA and 12 V.
  const bool withRise = values.size() == 5;
  next.riseUs = withRise ? values[2] : head_limits::kDefaultRiseUs;
  next.gateMa = values[withRise ? 3 : 2];
  next.gateX100 = values[withRise ? 4 : 3];

  using namespace head_limits;
  // The limits are checked in this order and the first one broken names the error; params_ stays
  // as it was on a refusal, and an accepted P gets no reply.
  HeadError refused{};
  if (next.currentX10 > kMaxCurrentX10) {
    refused = HeadError::Current;
  } else if (next.durationUs < kMinDurationUs || next.durationUs > kMaxDurationUs) {
    refused = HeadError::Duration;
  } else if (next.riseUs < kMinRiseUs || next.riseUs > kMaxRiseUs) {
    refused = HeadError::Rise;
  } else if (next.gateMa < kMinGateMa || next.gateMa > kMaxGateMa) {
    refused = HeadError::GateCurrent;
  } else if (next.gateX100 > kMaxGateX100) {
    refused = HeadError::GateVoltage;
  } else {
    params_ = next;
    return {};
  }
  return {ErrorReply(static_cast<int>(refused)), false};
}

std::string HeadProtocol::echo() const {
  // The echoed current can be shifted by a fault but not below zero, while the range still comes
  // from the stored current.
  const int current = std::max(0, params_.currentX10 + faults_.echoCurrentDelta);
  const int range = faults_.echoRange >= 0 ? faults_.echoRange : currentRange();
  return "G:" + std::to_string(current) + "," + std::to_string(params_.durationUs) + "," +
         std::to_string(params_.gateMa) + "," + std::to_string(params_.gateX100) + "," +
         std::to_string(range) + "," + (lastCompliance_ ? "1" : "0") + "#";
}

}  // namespace kt480sim
