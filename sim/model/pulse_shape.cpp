/*
 * Evaluates one head pulse as a function of time. forcedCurrent and forcedSlope give the head's
 * raised-cosine current and its derivative, and appliedGate gives the gate ramp. at combines these
 * through the DeviceModel: it evaluates a cold junction first to get the dissipated power, then
 * the heated junction. breakpoints, inCurrentEdge and inFlatTop describe the waveform's pieces for
 * code that samples it on a grid. Only a reference to the model is kept, so the model must outlive
 * the shape.
 */
#include "model/pulse_shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kt480sim {

PulseShape::PulseShape(const DeviceModel& model, const HeadPulse& pulse)
    : model_(model), pulse_(pulse) {
  // nF x V / mA gives µs.
  chargeUs_ = pulse_.gateCurrentMa > 0.0
                  ? model_.parameters().gateCapacitanceNf * pulse_.gateV / pulse_.gateCurrentMa
                  : 0.0;
  // With the IGBT defaults (100 nF, 15 V, 100 mA), charging takes 15 µs. The gate therefore ramps
  // from -65 µs to full voltage at -50 µs and turns off at 100 + 5 + 20 = 125 µs.
  gateOnUs_ = -(chargeUs_ + kGateSettleUs);
  gateOffUs_ = endOfFlatTopUs() + kFallUs + kGateHoldUs;
}

double PulseShape::forcedCurrent(double t) const {
  const double rise = pulse_.riseUs;
  const double flatEnd = endOfFlatTopUs();
  // Both cosine edges reach exactly 0 at these bounds, so returning 0 there keeps the current
  // continuous.
  if (t <= 0.0 || t >= flatEnd + kFallUs) {
    return 0.0;
  }
  if (t < rise) {
    return pulse_.currentA * 0.5 * (1.0 - std::cos(std::numbers::pi * t / rise));
  }
  if (t <= flatEnd) {
    return pulse_.currentA;
  }
  return pulse_.currentA * 0.5 * (1.0 + std::cos(std::numbers::pi * (t - flatEnd) / kFallUs));
}

double PulseShape::forcedSlope(double t) const {
  const double rise = pulse_.riseUs;
  const double flatEnd = endOfFlatTopUs();
  if (t <= 0.0 || t >= flatEnd + kFallUs) {
    return 0.0;
  }
  if (t < rise) {
    return pulse_.currentA * std::numbers::pi / (2.0 * rise) *
           std::sin(std::numbers::pi * t / rise);
  }
  if (t <= flatEnd) {
    return 0.0;
  }
  return -pulse_.currentA * std::numbers::pi / (2.0 * kFallUs) *
         std::sin(std::numbers::pi * (t - flatEnd) / kFallUs);
}

double PulseShape::appliedGate(double t) const {
  const double target = pulse_.gateV;
  // With no gate current chargeUs_ is 0 and both ramp branches are unreachable, so the gate
  // becomes a step with no division by zero.
  if (t <= gateOnUs_ || t >= gateOffUs_ + chargeUs_) {
    return 0.0;
  }
  if (t < gateOnUs_ + chargeUs_) {
    return target * (t - gateOnUs_) / chargeUs_;
  }
  if (t <= gateOffUs_) {
    return target;
  }
  return target * (1.0 - (t - gateOffUs_) / chargeUs_);
}

PhysicalSample PulseShape::at(double t) const {
  const double gate = appliedGate(t);
  const double forced = forcedCurrent(t);
  const double slope = forcedSlope(t);
  PhysicalSample sample;
  // The pickup follows the forced slope. For example, a 10 A rise over 10 µs peaks at 10π/20 ≈
  // 1.57 A/µs, which adds about 3.1 mV.
  sample.gateV = gate + kGateCouplingVPerAPerUs * slope;
  if (forced <= 0.0) {
    return sample;
  }
  const DeviceParameters& p = model_.parameters();
  // The junction heats with the power of the cold device; the hot device then sets the voltage.
  const OperatingPoint cold = model_.operatingPoint(forced, gate, 0.0);
  // The time in µs is converted to seconds for the square root. For example, 10 A at 2 V with k =
  // 0.3 after 100 µs gives 0.3 × 20 × 0.01 = 0.06 K.
  const double heating = p.thermalKPerWSqrtS * cold.currentA * cold.voltageV * std::sqrt(t * 1e-6);
  const OperatingPoint hot = model_.operatingPoint(forced, gate, heating);
  // The slope is scaled by the share of the forced current that actually flows, so a desaturated
  // device shows proportionally smaller inductive spikes.
  const double actualSlope = slope * hot.currentA / forced;
  sample.currentA = hot.currentA;
  // nH x A/µs gives mV.
  sample.voltageV = hot.voltageV + p.leadInductanceNh * 1e-3 * actualSlope;
  return sample;
}

std::vector<double> PulseShape::breakpoints() const {
  const double flatEnd = endOfFlatTopUs();
  // These instants coincide when chargeUs_ is 0 or when the rise time reaches the duration.
  // Sorting followed by unique removes the exact duplicates, so no zero-width piece remains.
  std::vector<double> points = {
      gateOnUs_, gateOnUs_ + chargeUs_, 0.0,        pulse_.riseUs,
      flatEnd,   flatEnd + kFallUs,     gateOffUs_, gateOffUs_ + chargeUs_};
  std::sort(points.begin(), points.end());
  points.erase(std::unique(points.begin(), points.end()), points.end());
  return points;
}

bool PulseShape::inCurrentEdge(double t) const {
  const double flatEnd = endOfFlatTopUs();
  return (t >= 0.0 && t < pulse_.riseUs) || (t >= flatEnd && t < flatEnd + kFallUs);
}

bool PulseShape::inFlatTop(double t) const {
  return t >= pulse_.riseUs && t < endOfFlatTopUs();
}

// Uses the same cold-then-hot evaluation as at, at full current and full gate voltage. The heating
// is taken at the end of the flat top, where the sqrt(t) heating is largest.
bool PulseShape::reachesCompliance() const {
  const double t = endOfFlatTopUs();
  const OperatingPoint cold = model_.operatingPoint(pulse_.currentA, pulse_.gateV, 0.0);
  const double heating =
      model_.parameters().thermalKPerWSqrtS * cold.currentA * cold.voltageV * std::sqrt(t * 1e-6);
  return model_.operatingPoint(pulse_.currentA, pulse_.gateV, heating).compliance;
}

}  // namespace kt480sim
