#pragma once

#include "hs4sim/hs4_exports.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// libhs4sim.so loaded with dlopen and bound by name, as the program binds the driver: every
// entry point of the program's list. Loaded once
// per test process; each test points it at its own bench with InitInstrument.
class ScopeLibrary {
 public:
  static ScopeLibrary& instance();

  bool loaded() const { return handle_ != nullptr; }
  const std::string& error() const { return error_; }
  void* resolve(const char* name) const;

  // Every entry point of the list, resolved by name (null when the library lacks it).
#define KT480_SCOPE_ENTRY(name, result, parameters) result(*name) parameters = nullptr;
  HS4_ENTRY_POINTS(KT480_SCOPE_ENTRY)
#undef KT480_SCOPE_ENTRY

 private:
  ScopeLibrary();
  void* handle_ = nullptr;
  std::string error_;
};

// The acquisition values the program sets up the scope with (its defaults).
struct ScopeRequest {
  std::uint32_t sampleRateHz = 50000000;
  std::uint32_t sampleTimeNs = 10000000;
  int triggerOffsetPercent = 10;
  std::array<double, 3> sensitivityV = {20.0, 8.0, 8.0};
  std::uint8_t resolutionBits = 12;
};

struct ArmedScope {
  std::uint16_t startStatus = 0xffff;
  std::uint32_t sampleRateHz = 0;
  std::uint32_t recordLength = 0;
  std::uint32_t preSamples = 0;
};

// Programs and arms the scope with the program's sequence of calls.
ArmedScope SetupLikeProgram(ScopeLibrary& scope, const ScopeRequest& request);
// Polls ADC_Ready until it reports 1; false when the time runs out (with time to spare: the
// suite also runs under the sanitizers on a busy machine).
bool WaitUntilReady(ScopeLibrary& scope, int timeoutMs = 20000);
// Reads the three channels of the record.
std::array<std::vector<std::uint16_t>, 3> ReadChannels(ScopeLibrary& scope, std::uint32_t length);

// A raw sample in physical units with the program's conversion and zero offsets.
inline double Decode(std::uint16_t raw, double fullScale) {
  return (static_cast<double>(raw) - 32768.0) * fullScale * 2.0 / 65535.0;
}
