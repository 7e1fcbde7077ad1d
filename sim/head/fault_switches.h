#pragma once

#include <string>

namespace kt480sim {

// Misbehaviour of the head and the scope on demand, for tests. Set with --fault key=value on the
// command line or with FAULT over the socket; see sim/README.md for the keys.
struct FaultSwitches {
  int splitPieces = 1;       // split: replies leave in this many pieces
  int splitDelayMs = 20;     // split-delay: pause between the pieces
  bool crlf = false;         // crlf: CR LF after every reply
  int echoError = -1;        // echo-error: "G" answered with E<digit> instead of the echo
  int echoCurrentDelta = 0;  // echo-current: added to the echoed load current (0.1 A)
  int echoRange = -1;        // echo-range: range field of the echo replaced by this value
  bool muteEcho = false;     // mute-echo: no answer to "G"
  bool noTrigger = false;    // no-trigger: the scope never triggers
  int garbage = 0;           // garbage: this many stray bytes before every reply

  // Sets one switch; false with a message when the key is unknown or the value invalid.
  bool set(const std::string& key, const std::string& value, std::string& error);
  // "key=value".
  bool setAssignment(const std::string& assignment, std::string& error);
};

}  // namespace kt480sim
