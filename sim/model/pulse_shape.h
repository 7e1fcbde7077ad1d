#pragma once

#include "model/device_model.h"

#include <algorithm>
#include <vector>

namespace kt480sim {

// The head's pulse parameters in physical units.
struct HeadPulse {
  double currentA = 10.0;
  double durationUs = 100.0;
  double riseUs = 10.0;
  double gateCurrentMa = 100.0;
  double gateV = 15.0;
};

// Turn-off edge of the head's current source.
inline constexpr double kFallUs = 5.0;
// The gate is charged and then left to settle this long before the load pulse starts.
inline constexpr double kGateSettleUs = 50.0;
// The gate stays on this long after the load current has fallen.
inline constexpr double kGateHoldUs = 20.0;
// Gate voltage picked up from the load current's edges, V per A/µs.
inline constexpr double kGateCouplingVPerAPerUs = 0.002;

// The three measured quantities at one instant, free of noise.
struct PhysicalSample {
  double currentA = 0.0;
  double voltageV = 0.0;
  double gateV = 0.0;
};

// One pulse of the head through the device over time; time 0 (the trigger) is the start of the
// load pulse, which ends one pulse duration later: the current rises over the rise time
// (raised-cosine edge) inside the duration, stays flat until its end and falls over kFallUs. A
// rise time longer than the duration ends the pulse at the top of the edge. The gate is charged by
// the gate current before the pulse and discharged after it. The junction heats with the dissipated
// power.
class PulseShape {
 public:
  PulseShape(const DeviceModel& model, const HeadPulse& pulse);

  PhysicalSample at(double timeUs) const;
  // Instants where the waveform changes its form, ascending.
  std::vector<double> breakpoints() const;
  // True inside a current edge, where the waveform needs fine time steps.
  bool inCurrentEdge(double timeUs) const;
  // True on the flat top, where only the junction heating changes the waveform.
  bool inFlatTop(double timeUs) const;
  double endOfFlatTopUs() const { return std::max(pulse_.riseUs, pulse_.durationUs); }
  // The device desaturates during the flat top (the voltage runs to the head's limit).
  bool reachesCompliance() const;

 private:
  double forcedCurrent(double timeUs) const;
  double forcedSlope(double timeUs) const;  // A/µs
  double appliedGate(double timeUs) const;

  const DeviceModel& model_;
  HeadPulse pulse_;
  double chargeUs_ = 0.0;
  double gateOnUs_ = 0.0;
  double gateOffUs_ = 0.0;
};

}  // namespace kt480sim
