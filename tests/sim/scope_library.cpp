/*
 * Loads the simulated scope library with dlopen and binds each name in HS4_ENTRY_POINTS to a
 * function-pointer member of a process-wide ScopeLibrary; names the library lacks stay null. The
 * free functions drive it as the measuring program does. SetupLikeProgram programs and arms one
 * acquisition, WaitUntilReady polls until the record is complete, and ReadChannels copies the
 * three channels out. Callers point the library at a bench with InitInstrument before arming, and
 * fire the pulse over the serial port between arming and waiting.
 */
#include "scope_library.h"

#include "fixture/virtual_bench.h"

#include <chrono>
#include <cmath>
#include <thread>

#include <dlfcn.h>

ScopeLibrary& ScopeLibrary::instance() {
  static ScopeLibrary library;
  return library;
}

ScopeLibrary::ScopeLibrary() {
  // RTLD_NOW resolves all symbols at load time, and RTLD_LOCAL keeps them out of the global symbol
  // namespace.
  handle_ = dlopen(VirtualBench::libraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    // On failure, loaded() reports false, and every entry point keeps its nullptr default.
    error_ = dlerror();
    return;
  }
#define KT480_BIND(name, result, parameters) \
  name = reinterpret_cast<decltype(name)>(resolve(#name));
  HS4_ENTRY_POINTS(KT480_BIND)
#undef KT480_BIND
}

void* ScopeLibrary::resolve(const char* name) const {
  return handle_ != nullptr ? dlsym(handle_, name) : nullptr;
}

// With the defaults, 50 MHz gives a 20 ns period, so 10 ms would be 500 000 samples; the 250 000
// cap applies. The 10 % trigger offset gives 25 000 pre-samples, a record length of 300 000 and
// 275 000 post-samples.
ArmedScope SetupLikeProgram(ScopeLibrary& scope, const ScopeRequest& request) {
  ArmedScope armed;
  scope.ADC_Abort();
  scope.SetTriggerSource(4);
  scope.SetTriggerMode(0);
  for (std::uint8_t ch = 1; ch <= 3; ++ch) {
    scope.SetAutoRanging(ch, 0);
  }
  for (std::uint8_t ch = 1; ch <= 3; ++ch) {
    scope.SetCoupling(ch, 1);
  }
  for (std::uint8_t ch = 1; ch <= 3; ++ch) {
    double sensitivity = request.sensitivityV[ch - 1];
    scope.SetSensitivity(ch, &sensitivity);
  }
  for (std::uint8_t ch = 1; ch <= 3; ++ch) {
    scope.SetDcLevel(ch, 1.0);
  }
  // The instrument may adjust the rate it is given, so the period is taken from the rate read
  // back, not the request.
  std::uint32_t rate = std::min(request.sampleRateHz, scope.GetMaxSampleFrequency());
  scope.SetSampleFrequency(&rate);
  armed.sampleRateHz = scope.GetSampleFrequency();
  const double periodNs = 1e9 / armed.sampleRateHz;
  const auto sampleCount = static_cast<std::uint32_t>(
      std::min(250000.0, std::nearbyint(request.sampleTimeNs / periodNs)));
  armed.preSamples = static_cast<std::uint32_t>(
      std::nearbyint(static_cast<double>(sampleCount) * request.triggerOffsetPercent / 100.0));
  scope.SetPostSamples(0);
  scope.SetRecordLength(sampleCount + 2 * armed.preSamples);
  scope.SetPostSamples(sampleCount + armed.preSamples);
  armed.recordLength = scope.GetRecordLength();
  std::uint8_t bits = request.resolutionBits;
  scope.SetResolution(bits);
  scope.GetResolution(&bits);
  armed.startStatus = scope.ADC_Start();
  return armed;
}

// Polls every 1 ms and tests the deadline only after a not-ready answer, so a record that is
// already ready returns true at once.
bool WaitUntilReady(ScopeLibrary& scope, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (scope.ADC_Ready() != 1) {
    if (std::chrono::steady_clock::now() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

std::array<std::vector<std::uint16_t>, 3> ReadChannels(ScopeLibrary& scope, std::uint32_t length) {
  std::array<std::vector<std::uint16_t>, 3> channels;
  // Channels are numbered 1 to 3 in the library and stored at indexes 0 to 2. Each buffer is
  // zeroed to the full length before the library fills it.
  for (std::uint16_t ch = 1; ch <= 3; ++ch) {
    channels[ch - 1].assign(length, 0);
    scope.ADC_GetDataCh(ch, channels[ch - 1].data());
  }
  return channels;
}
