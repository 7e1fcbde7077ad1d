// The entry points the program calls. Settings live here; the acquisition itself is the bench's.
#include "common/sim_paths.h"
#include "hs4sim/bench_connection.h"
#include "hs4sim/hs4_exports.h"
#include "hs4sim/scope_settings.h"

#include <algorithm>
#include <cstring>

namespace {

using kt480sim::BenchConnection;
using kt480sim::ScopeSettings;

// One instance holds what the entry points share: the settings the setters collect, the bench
// link, and the identity read by InitInstrument.
struct Instrument {
  ScopeSettings settings;
  BenchConnection bench;
  BenchConnection::Identity identity;
  bool initialised = false;
};

// Created on first use and never destroyed: the program never unloads the library, and the
// reader thread must not outlive the object at process exit.
Instrument& instrument() {
  static Instrument* const kInstance = new Instrument;
  return *kInstance;
}

// Channels are numbered 1 ... kChannels, and the settings arrays are indexed with channel - 1.
bool ValidChannel(std::uint8_t channel) {
  return channel >= 1 && channel <= kt480sim::wire::kChannels;
}

}  // namespace

// Calling again reconnects; initialised reflects only the latest attempt.
std::uint16_t InitInstrument(std::uint16_t /*address: one instrument only*/) {
  Instrument& in = instrument();
  in.initialised = in.bench.open(kt480sim::DefaultSocketPath(), in.identity);
  return in.initialised ? kHs4Ok : kHs4NoInstrument;
}

std::uint16_t GetCalibrationDate(std::uint32_t* date) {
  if (date == nullptr) {
    return kHs4InvalidArgument;
  }
  *date = instrument().identity.calibrationDate;
  // The date is written even without an instrument: zero before any successful open, otherwise the
  // value from the last successful one.
  return instrument().initialised ? kHs4Ok : kHs4NoInstrument;
}

std::uint16_t GetSerialNumber(std::uint32_t* serial) {
  if (serial == nullptr) {
    return kHs4InvalidArgument;
  }
  *serial = instrument().identity.serialNumber;
  return instrument().initialised ? kHs4Ok : kHs4NoInstrument;
}

// Setters like this one store the value as given and it stays in the library, since ADC_Start
// sends only rate, length, post samples, sensitivities and resolution.
std::uint16_t SetInstrumentConfig(std::uint16_t config) {
  instrument().settings.instrumentConfig = config;
  return kHs4Ok;
}

std::uint16_t SetMeasureMode(std::uint8_t mode) {
  instrument().settings.measureMode = mode;
  return kHs4Ok;
}

// The 160-byte buffers: resolutions as bytes, sensitivities as doubles, each list ended by 0.
std::uint16_t GetAvailableResolutions(void* buffer160) {
  if (buffer160 == nullptr) {
    return kHs4InvalidArgument;
  }
  // Zeroing all 160 bytes first leaves the terminating 0 after the copied list.
  std::memset(buffer160, 0, 160);
  std::memcpy(buffer160, kt480sim::kResolutionsBits.data(), kt480sim::kResolutionsBits.size());
  return kHs4Ok;
}

std::uint16_t GetAvailableSensitivities(void* buffer160) {
  if (buffer160 == nullptr) {
    return kHs4InvalidArgument;
  }
  static_assert(sizeof(double) * (kt480sim::kSensitivitiesV.size() + 1) <= 160);
  std::memset(buffer160, 0, 160);
  std::memcpy(buffer160, kt480sim::kSensitivitiesV.data(),
              sizeof(double) * kt480sim::kSensitivitiesV.size());
  return kHs4Ok;
}

std::uint16_t ADC_Abort(void) {
  instrument().bench.disarm();
  return kHs4Ok;
}

std::uint16_t SetTriggerSource(std::uint8_t source) {
  instrument().settings.triggerSource = source;
  return kHs4Ok;
}

std::uint16_t SetTriggerMode(std::uint8_t mode) {
  instrument().settings.triggerMode = mode;
  return kHs4Ok;
}

std::uint16_t SetAutoRanging(std::uint8_t channel, std::uint8_t on) {
  if (!ValidChannel(channel)) {
    return kHs4InvalidArgument;
  }
  instrument().settings.autoRanging[channel - 1] = on;
  return kHs4Ok;
}

std::uint16_t SetCoupling(std::uint8_t channel, std::uint8_t coupling) {
  if (!ValidChannel(channel)) {
    return kHs4InvalidArgument;
  }
  instrument().settings.coupling[channel - 1] = coupling;
  return kHs4Ok;
}

std::uint16_t SetSensitivity(std::uint8_t channel, double* sensitivity) {
  if (!ValidChannel(channel) || sensitivity == nullptr) {
    return kHs4InvalidArgument;
  }
  *sensitivity = kt480sim::OfferedSensitivity(*sensitivity);
  // The caller's value has just been replaced by the offered sensitivity, so caller and stored
  // setting agree; SetSampleFrequency does the same for the rate.
  instrument().settings.sensitivityV[channel - 1] = *sensitivity;
  return kHs4Ok;
}

std::uint16_t SetDcLevel(std::uint8_t channel, double level) {
  if (!ValidChannel(channel)) {
    return kHs4InvalidArgument;
  }
  instrument().settings.dcLevel[channel - 1] = level;
  return kHs4Ok;
}

std::uint32_t GetMaxSampleFrequency(void) {
  return kt480sim::kMaxSampleRateHz;
}

std::uint16_t SetSampleFrequency(std::uint32_t* frequency) {
  if (frequency == nullptr) {
    return kHs4InvalidArgument;
  }
  *frequency = kt480sim::OfferedSampleRate(*frequency);
  instrument().settings.sampleRateHz = *frequency;
  return kHs4Ok;
}

std::uint32_t GetSampleFrequency(void) {
  return instrument().settings.sampleRateHz;
}

std::uint16_t SetPostSamples(std::uint32_t count) {
  // Capped at kMaxRecordLength here and again at the record length in ADC_Start: 600000 becomes
  // 524288 here, and 10000 for a 10000-sample record.
  instrument().settings.postSamples = std::min(count, kt480sim::wire::kMaxRecordLength);
  return kHs4Ok;
}

std::uint16_t SetRecordLength(std::uint32_t count) {
  instrument().settings.recordLength = kt480sim::OfferedRecordLength(count);
  return kHs4Ok;
}

std::uint32_t GetRecordLength(void) {
  return instrument().settings.recordLength;
}

std::uint16_t SetResolution(std::uint8_t bits) {
  instrument().settings.resolutionBits = kt480sim::OfferedResolution(bits);
  return kHs4Ok;
}

std::uint16_t GetResolution(std::uint8_t* bits) {
  if (bits == nullptr) {
    return kHs4InvalidArgument;
  }
  *bits = instrument().settings.resolutionBits;
  return kHs4Ok;
}

std::uint16_t ADC_Start(void) {
  const ScopeSettings& s = instrument().settings;
  kt480sim::wire::ArmRequest request;
  request.sampleRateHz = s.sampleRateHz;
  request.recordLength = s.recordLength;
  // More post-trigger samples than the record holds: the whole record follows the trigger.
  request.postSamples = std::min(s.postSamples, s.recordLength);
  request.sensitivityV = s.sensitivityV;
  request.resolutionBits = s.resolutionBits;
  // arm assigns the request id itself; a failed send is reported as no instrument.
  return instrument().bench.arm(request) ? kHs4Ok : kHs4NoInstrument;
}

std::uint16_t ADC_Running(void) {
  // Tells whether the scope is armed, not whether it triggered; it drops to 0 after ADC_Abort, a
  // failed ADC_Start or a closed connection.
  return instrument().bench.running() ? 1 : 0;
}

std::uint16_t ADC_Ready(void) {
  // 1 only once the record is complete and its real duration has passed since the trigger.
  return instrument().bench.ready() ? 1 : 0;
}

std::uint16_t ADC_GetDataCh(std::uint16_t channel, std::uint16_t* buffer) {
  if (channel < 1 || channel > kt480sim::wire::kChannels || buffer == nullptr) {
    return kHs4InvalidArgument;
  }
  // NotReady covers both a missing record and one still within its duration; buffer must hold the
  // record length of the latest ADC_Start.
  return instrument().bench.copyChannel(channel, buffer) ? kHs4Ok : kHs4NotReady;
}
