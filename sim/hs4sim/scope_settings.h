#pragma once

#include "common/wire_format.h"

#include <array>
#include <cstdint>

namespace kt480sim {

// What the instrument offers; requests are moved to the nearest offered value.
inline constexpr std::uint32_t kMaxSampleRateHz = 50000000;
// Rates are the maximum divided by 1 ... kMaxRateDivider (down to 1 kHz).
inline constexpr std::uint32_t kMaxRateDivider = 50000;
inline constexpr std::array<double, 9> kSensitivitiesV = {0.2, 0.4,  0.8,  2.0, 4.0,
                                                          8.0, 20.0, 40.0, 80.0};
inline constexpr std::array<std::uint8_t, 4> kResolutionsBits = {8, 12, 14, 16};

// Highest offered rate not above the request (the slowest rate for lower requests).
std::uint32_t OfferedSampleRate(std::uint32_t requestedHz);
// Smallest offered input range that holds the request (the largest for higher requests).
double OfferedSensitivity(double requestedV);
// Highest offered resolution not above the request (the lowest for lower requests).
std::uint8_t OfferedResolution(std::uint8_t requestedBits);
// 1 ... the instrument's maximum record length.
std::uint32_t OfferedRecordLength(std::uint32_t requested);

// The acquisition settings in force, as the program has set them.
struct ScopeSettings {
  std::uint16_t instrumentConfig = 0;
  std::uint8_t measureMode = 0;
  std::uint8_t triggerSource = 0;
  std::uint8_t triggerMode = 0;
  std::array<std::uint8_t, wire::kChannels> autoRanging = {0, 0, 0};
  std::array<std::uint8_t, wire::kChannels> coupling = {1, 1, 1};
  std::array<double, wire::kChannels> sensitivityV = {8.0, 8.0, 8.0};
  std::array<double, wire::kChannels> dcLevel = {1.0, 1.0, 1.0};
  std::uint32_t sampleRateHz = kMaxSampleRateHz;
  std::uint32_t recordLength = 10000;
  std::uint32_t postSamples = 10000;
  std::uint8_t resolutionBits = 12;
};

}  // namespace kt480sim
