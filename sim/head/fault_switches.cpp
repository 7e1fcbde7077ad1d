/*
 * Turns textual key=value settings into the fault switch fields, each key with its own parser and
 * range. setAssignment splits an assignment and hands it to set, which picks the parser by key; a
 * value that fails to parse or falls outside its range leaves the field unchanged and fills the
 * error text.
 */
#include "head/fault_switches.h"

#include <charconv>

namespace kt480sim {

namespace {

// Skips one leading "+", which from_chars would not take, then needs the whole remaining text to
// be a number within minimum ... maximum; "+" alone or "12x" fail, and value keeps its old
// content.
bool ParseInt(const std::string& text, int minimum, int maximum, int& value) {
  int parsed = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (!text.empty() && *begin == '+') {
    ++begin;
  }
  const auto result = std::from_chars(begin, end, parsed);
  if (begin == end || result.ec != std::errc() || result.ptr != end || parsed < minimum ||
      parsed > maximum) {
    return false;
  }
  value = parsed;
  return true;
}

// Only the exact words "1", "on", "0" and "off" are taken; "true" or "ON" fail.
bool ParseSwitch(const std::string& text, bool& value) {
  if (text == "1" || text == "on") {
    value = true;
    return true;
  }
  if (text == "0" || text == "off") {
    value = false;
    return true;
  }
  return false;
}

}  // namespace

bool FaultSwitches::set(const std::string& key, const std::string& value, std::string& error) {
  bool ok = false;
  if (key == "split") {
    ok = ParseInt(value, 1, 64, splitPieces);
  } else if (key == "split-delay") {
    ok = ParseInt(value, 0, 10000, splitDelayMs);
  } else if (key == "crlf") {
    ok = ParseSwitch(value, crlf);
  } else if (key == "echo-error") {
    ok = ParseInt(value, -1, 9, echoError);
  } else if (key == "echo-current") {
    ok = ParseInt(value, -100000, 100000, echoCurrentDelta);
  } else if (key == "echo-range") {
    ok = ParseInt(value, -1, 9, echoRange);
  } else if (key == "mute-echo") {
    ok = ParseSwitch(value, muteEcho);
  } else if (key == "no-trigger") {
    ok = ParseSwitch(value, noTrigger);
  } else if (key == "garbage") {
    ok = ParseInt(value, 0, 4096, garbage);
  } else {
    // An unknown key returns here, so its message is not replaced by the invalid-value message
    // below.
    error = "unknown fault switch " + key;
    return false;
  }
  if (!ok) {
    error = "invalid value for " + key + ": " + value;
  }
  return ok;
}

bool FaultSwitches::setAssignment(const std::string& assignment, std::string& error) {
  // Splits at the first "=", so "garbage=" gives an empty value, which ParseInt refuses.
  const auto eq = assignment.find('=');
  if (eq == std::string::npos) {
    error = "expected key=value: " + assignment;
    return false;
  }
  return set(assignment.substr(0, eq), assignment.substr(eq + 1), error);
}

}  // namespace kt480sim
