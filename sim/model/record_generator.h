#pragma once

#include "model/noise_source.h"
#include "model/pulse_shape.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kt480sim {

// How the scope was armed.
struct ScopeSetup {
  std::uint32_t sampleRateHz = 50000000;
  std::uint32_t recordLength = 0;
  std::uint32_t postSamples = 0;  // samples from the trigger on; the rest lie before it
  std::array<double, 3> sensitivityV = {8.0, 8.0, 8.0};
  int resolutionBits = 16;
};

// Samples one pulse as the scope records it: 3 x recordLength values, channel 1 (device
// voltage), 2 (load current), 3 (gate voltage), sample 0 first. currentRange is the head's
// range in force (0 ... 3).
void GenerateRecord(const PulseShape& shape, const ScopeSetup& setup, int currentRange,
                    PulseNoise& noise, std::vector<std::uint16_t>& record);

}  // namespace kt480sim
