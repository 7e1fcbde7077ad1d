#include "model/device_model.h"

#include <algorithm>
#include <cmath>

namespace kt480sim {

DeviceParameters DefaultDeviceParameters(DeviceKind kind) {
  DeviceParameters p;
  p.kind = kind;
  if (kind == DeviceKind::Mosfet) {
    p.thresholdV = 3.5;
    p.gainAPerV2 = 30.0;
    p.kneeV = 0.0;
    p.onResistanceOhm = 0.0015;
    p.channelFactor = 1.0;
    p.outputConductancePerV = 0.005;
    p.resistanceTempcoPerK = 0.006;
    p.kneeTempcoVPerK = 0.0;
    p.gateCapacitanceNf = 60.0;
  }
  return p;
}

DeviceModel::DeviceModel(const DeviceParameters& parameters) : params_(parameters) {}

double DeviceModel::saturationCurrent(double gateV) const {
  const double overdrive = gateV - params_.thresholdV;
  return overdrive > 0.0 ? params_.gainAPerV2 * overdrive * overdrive : 0.0;
}

double DeviceModel::conductingVoltage(double currentA, double gateV, double heatingK) const {
  const double overdrive = gateV - params_.thresholdV;
  const double saturation = saturationCurrent(gateV);
  // MOS channel in its linear region up to saturation (square law), then the slow rise of the
  // saturated current with voltage: the steep part of the output curve.
  const double x = currentA / saturation;
  double channel = 0.0;
  if (x <= 1.0) {
    channel = overdrive * (1.0 - std::sqrt(1.0 - x));
  } else {
    channel = overdrive + (x - 1.0) / params_.outputConductancePerV;
  }
  const double resistance =
      params_.onResistanceOhm * (1.0 + params_.resistanceTempcoPerK * heatingK);
  double voltage = params_.channelFactor * channel + resistance * currentA;
  if (params_.kind == DeviceKind::Igbt) {
    const double knee = std::max(0.0, params_.kneeV + params_.kneeTempcoVPerK * heatingK);
    voltage += knee * (1.0 - std::exp(-currentA / params_.kneeCurrentA));
  }
  return voltage;
}

OperatingPoint DeviceModel::operatingPoint(double forcedA, double gateV, double heatingK) const {
  if (forcedA <= 0.0) {
    return {};
  }
  if (saturationCurrent(gateV) <= 0.0) {
    // The channel is closed: nothing flows and the head's source sits at its limit.
    return {0.0, params_.complianceV, true};
  }
  const double voltage = conductingVoltage(forcedA, gateV, heatingK);
  if (voltage <= params_.complianceV) {
    return {forcedA, voltage, false};
  }
  // Desaturated: the head holds its limit and the current is what the device passes there.
  double low = 0.0;
  double high = forcedA;
  for (int i = 0; i < 40; ++i) {
    const double mid = 0.5 * (low + high);
    if (conductingVoltage(mid, gateV, heatingK) > params_.complianceV) {
      high = mid;
    } else {
      low = mid;
    }
  }
  return {low, params_.complianceV, true};
}

}  // namespace kt480sim
