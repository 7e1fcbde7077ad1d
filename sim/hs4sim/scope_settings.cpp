/*
 * Maps each requested acquisition setting onto a value the instrument offers. Each function
 * depends only on its argument and the tables in scope_settings.h.
 */
#include "hs4sim/scope_settings.h"

#include <algorithm>

namespace kt480sim {

std::uint32_t OfferedSampleRate(std::uint32_t requestedHz) {
  if (requestedHz == 0) {
    return kMaxSampleRateHz / kMaxRateDivider;
  }
  // The divider is rounded up so that the rate stays at or below the request. For example, 3 MHz
  // gives a divider of ceil(50e6 / 3e6) = 17, and 50e6 / 17 is about 2.94 MHz.
  const std::uint32_t divider = (kMaxSampleRateHz + requestedHz - 1) / requestedHz;
  return kMaxSampleRateHz / std::clamp<std::uint32_t>(divider, 1, kMaxRateDivider);
}

double OfferedSensitivity(double requestedV) {
  for (double offered : kSensitivitiesV) {
    // The 1e-9 margin keeps a request a rounding error above a table entry on that entry. A NaN
    // request makes the negated comparison true, so it gets 0.2.
    if (!(requestedV > offered * (1.0 + 1e-9))) {
      return offered;
    }
  }
  return kSensitivitiesV.back();
}

std::uint8_t OfferedResolution(std::uint8_t requestedBits) {
  std::uint8_t result = kResolutionsBits.front();
  for (std::uint8_t offered : kResolutionsBits) {
    if (offered <= requestedBits) {
      result = offered;
    }
  }
  return result;
}

std::uint32_t OfferedRecordLength(std::uint32_t requested) {
  return std::clamp<std::uint32_t>(requested, 1, wire::kMaxRecordLength);
}

}  // namespace kt480sim
