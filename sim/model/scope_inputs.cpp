#include "model/scope_inputs.h"

#include <algorithm>
#include <cmath>

namespace kt480sim {

std::array<double, 3> InputGains(const std::array<double, 3>& sensitivityV, int currentRange) {
  // A voltage sensitivity that no default row asks for is read through an unscaled probe.
  double voltageGain = 1.0;
  for (const CalibrationRow& row : kVoltageRows) {
    if (std::abs(row.adcRange - sensitivityV[0]) < 1e-9) {
      voltageGain = row.adcRange / row.fullScale;
      break;
    }
  }
  const CalibrationRow& current = kCurrentRows[std::clamp(currentRange, 0, 3)];
  return {voltageGain, current.adcRange / current.fullScale,
          kGateRow.adcRange / kGateRow.fullScale};
}

std::uint16_t Quantize(double raw, int resolutionBits) {
  const double clipped = std::clamp(raw, 0.0, 65535.0);
  if (resolutionBits >= 16) {
    return static_cast<std::uint16_t>(std::floor(clipped + 0.5));
  }
  const double levels = static_cast<double>((1 << resolutionBits) - 1);
  const double code = std::floor(clipped * levels / 65535.0 + 0.5);
  return static_cast<std::uint16_t>(std::floor(code * 65535.0 / levels + 0.5));
}

}  // namespace kt480sim
