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

}  // namespace kt480sim
